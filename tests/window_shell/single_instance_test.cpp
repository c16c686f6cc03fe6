#include "window_shell/single_instance.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>

// A later start of the program hands over to the running one and ends.
class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void aSecondStartHandsOverAndTheFirstComesForward() {
    const QString key = QStringLiteral("metal-calculator-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(key);
    QVERIFY(!first.handOver());  // nobody runs yet
    int broughtForward = 0;
    QVERIFY(first.listen([&broughtForward] { ++broughtForward; }));

    SingleInstance second(key);
    QVERIFY(second.handOver());
    QTRY_COMPARE(broughtForward, 1);
    SingleInstance third(key);
    QVERIFY(third.handOver());
    QTRY_COMPARE(broughtForward, 2);

    // Another user's (another key's) program is not this one.
    SingleInstance stranger(key + QStringLiteral("-other"));
    QVERIFY(!stranger.handOver());
  }

  void aSocketLeftByACrashIsTakenOver() {
    const QString key = QStringLiteral("metal-calculator-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
      QLocalServer crashed;
      QVERIFY(crashed.listen(key));
      crashed.setMaxPendingConnections(0);
    }
    SingleInstance next(key);
    QVERIFY(!next.handOver());
    QVERIFY(next.listen([] {}));
  }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
