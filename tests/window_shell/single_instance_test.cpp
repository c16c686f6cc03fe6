#include "window_shell/single_instance.h"

#include <QCoreApplication>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <thread>

// A later start of the program hands over to the running one and ends.
class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void aSecondStartHandsOverAndTheFirstComesForward() {
    const QString key =
        QStringLiteral("metal-calculator-test-") + QUuid::createUuid().toString(QUuid::Id128);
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

  // Two starts at once: the second waits for the first to listen instead of becoming a
  // second window.
  void aStartWhileTheFirstIsStillStartingHandsOver() {
    const QString key =
        QStringLiteral("metal-calculator-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(key);
    QVERIFY(!first.handOver());
    std::atomic<int> handed{-1};
    std::thread second([&key, &handed] {
      SingleInstance late(key);
      handed = late.handOver() ? 1 : 0;
    });
    QTest::qWait(300);  // the first is still building its window
    int broughtForward = 0;
    QVERIFY(first.listen([&broughtForward] { ++broughtForward; }));
    QTRY_COMPARE(broughtForward, 1);
    second.join();
    QCOMPARE(handed.load(), 1);
  }

  void aSocketLeftByACrashIsTakenOver() {
    const QString key =
        QStringLiteral("metal-calculator-test-") + QUuid::createUuid().toString(QUuid::Id128);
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
