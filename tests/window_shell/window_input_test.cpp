/*
 * Sends key presses, clicks and picks to the widgets of a StartedWindow and checks three things
 * after them: the widget's text, the form model's text, and the results the page computes. Many
 * expected results come from a ReferenceForm, a form model without a window that is given the same
 * input by direct calls, so a difference points at the link between widgets and model. Other
 * expectations are written out as numbers. Where an input cannot be read, a ModalBoxAnswerer
 * collects the error boxes. Links are caught by a URL handler instead of reaching a browser.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "started_window.h"
#include "support/modal_box_answerer.h"
#include "window_shell/makers_link.h"

// Real key, mouse and pick events into the real widgets, and what the pages do with them.

namespace {

// The same inputs given to a bare form model: what the window must show for them.
struct ReferenceForm {
  // Activated at once, so that it starts from the filled fields the window also shows. A test must
  // then repeat on it each change it made in the window that affects the compared results.
  ReferenceForm() { form.Activate(); }
  TForm3 form;
};

}  // namespace

// QTest runs the private slots as tests. openUrl is a public slot so that QDesktopServices can
// call it by name without QTest taking it for a test.
class WindowInputTest : public QObject {
  Q_OBJECT

 public slots:
  // Stands in for the desktop's browser.
  void openUrl(const QUrl& url) { openedUrls_ << url; }

 private slots:
  // The clipboard outlives a test, so text copied by one could otherwise make the next one pass.
  void init() { QApplication::clipboard()->clear(); }

  void typedFullStopBecomesCommaAndThePageRecomputes() {
    StartedWindow started;
    QLineEdit* d1 = started.edit("d1");
    d1->setFocus();
    d1->selectAll();
    // Delete empties the field and the results go blank; the test below for bad text shows that
    // unreadable text is treated differently and leaves the old results standing.
    QTest::keyClick(d1, Qt::Key_Delete);  // not filtered
    QCOMPARE(d1->text(), QString());
    QCOMPARE(started.edit("V")->text(), QString());
    QCOMPARE(started.edit("m")->text(), QString());

    QTest::keyClicks(d1, "1.5");
    QCOMPARE(d1->text(), QStringLiteral("1,5"));
    QCOMPARE(started.form().d1.Text(), "1,5");
    // The wall is derived from both diameters: with the starting outer diameter of 17, (17 - 1,5)
    // / 2 = 7,75. The field is disabled because in this mode the user does not enter it.
    QCOMPARE(started.edit("h")->text(), QStringLiteral("7,75"));
    QVERIFY(!started.edit("h")->isEnabled());

    ReferenceForm reference;
    reference.form.d1.UserSetText("1,5");
    QCOMPARE(started.edit("V")->text(), QString::fromStdString(reference.form.V.Text()));
    QCOMPARE(started.edit("m")->text(), QString::fromStdString(reference.form.m.Text()));
    // (17² - 1,5²) × 3.14 / 4 = 225,09875 mm², which over 1 m is the same number in cm³, rounded
    // to three places. A finer value of pi would give 225,213, so this line also pins the
    // constant.
    QCOMPARE(started.edit("V")->text(), QStringLiteral("225,099"));
  }

  // A replaced key is inserted at the caret, over the selection, as a normal edit would.
  void filteredKeysEditAtTheCaret_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    // The rows build on the starting texts: "17" in d2, "6,5" in rs, and "1" in both l and n.
    // Position 1 in "17" is between the digits, so typing 5 there gives "157".
    QTest::addColumn<QString>("expected");
    QTest::newRow("full stop over a selection") << "d2" << 1 << 1 << int(Qt::Key_Period) << "1,";
    QTest::newRow("digit in the middle") << "d2" << 1 << 0 << int(Qt::Key_5) << "157";
    QTest::newRow("backspace deletes the selection")
        << "d2" << 0 << 1 << int(Qt::Key_Backspace) << "7";
    QTest::newRow("backspace before the caret") << "d2" << 1 << 0 << int(Qt::Key_Backspace) << "7";
    // The same key is accepted where no comma stands yet; here "6,5" already has one.
    QTest::newRow("second comma refused") << "rs" << 0 << 0 << int(Qt::Key_Comma) << "6,5";
    QTest::newRow("letter refused") << "l" << 1 << 0 << int(Qt::Key_A) << "1";
    QTest::newRow("minus refused") << "l" << 0 << 0 << int(Qt::Key_Minus) << "1";
    QTest::newRow("space refused") << "l" << 1 << 0 << int(Qt::Key_Space) << "1";
    // A count is a whole number, so n refuses both separators, while a length or diameter turns
    // the full stop into a comma.
    QTest::newRow("count refuses the comma") << "n" << 1 << 0 << int(Qt::Key_Comma) << "1";
    QTest::newRow("count refuses the full stop") << "n" << 1 << 0 << int(Qt::Key_Period) << "1";
    QTest::newRow("count takes a digit") << "n" << 1 << 0 << int(Qt::Key_2) << "12";
  }

  void filteredKeysEditAtTheCaret() {
    QFETCH(QString, field);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(QString, expected);
    StartedWindow started;
    // In the starting mode the radius is derived and its field disabled, and a disabled widget
    // takes no keys. Item 1 of RadioGroup2 makes it an input.
    if (field == "rs") {
      started.showPage("Пруток");
      started.clickMode("RadioGroup2", 1);
    }
    QLineEdit* edit = started.edit(qPrintable(field));
    edit->setFocus();
    edit->setSelection(selectionStart, selectionLength);
    // A length of zero means no selection, only a caret position.
    if (selectionLength == 0) edit->setCursorPosition(selectionStart);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), expected);
    // The model is checked too: a refused or replaced key must leave widget and model with the
    // same text.
    QCOMPARE(QString::fromStdString(
                 dynamic_cast<TEdit*>(started.form().FindField(qPrintable(field)))->Text()),
             expected);
  }

  void shortcutsDoNothingInFilteredFieldsButDeleteWorks() {
    StartedWindow started;
    QApplication::clipboard()->setText("77");
    QLineEdit* d1 = started.edit("d1");
    d1->setFocus();
    d1->setCursorPosition(2);
    // The caret is at the end of "13", so a paste that got through would give "1377".
    QTest::keyClick(d1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(d1->text(), QStringLiteral("13"));
    d1->selectAll();
    QTest::keyClick(d1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(d1->text(), QStringLiteral("13"));
    // The cut must fail on both sides: the field keeps its text and the clipboard is not
    // overwritten.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("77"));

    d1->setCursorPosition(0);
    QTest::keyClick(d1, Qt::Key_Delete);
    QCOMPARE(d1->text(), QStringLiteral("3"));
    // Delete left "3" for the inner diameter, so the wall becomes (17 - 3) / 2 = 7.
    QCOMPARE(started.edit("h")->text(), QStringLiteral("7"));
    // End and Left put the caret before the "3", so typing 1 restores "13" and with it the
    // starting volume. It also shows that the caret keys pass the filter.
    QTest::keyClick(d1, Qt::Key_End);
    QTest::keyClick(d1, Qt::Key_Left);
    QTest::keyClick(d1, Qt::Key_1);
    QCOMPARE(d1->text(), QStringLiteral("13"));
    QCOMPARE(started.edit("V")->text(), QStringLiteral("94,2"));
  }

  void resultFieldsCanBeSelectedAndCopiedButNotChanged() {
    StartedWindow started;
    QLineEdit* volume = started.edit("V");
    volume->setFocus();
    // The field is read-only, not disabled: it can take the focus, and select-all and copy still
    // work in it.
    QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(volume, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("94,2"));
    QTest::keyClicks(volume, "5");
    QTest::keyClick(volume, Qt::Key_Backspace);
    QCOMPARE(volume->text(), QStringLiteral("94,2"));
  }

  // Pasting through the context menu is not filtered; the page then reports what it cannot read.
  void pastedTextReachesTheModelUnfiltered() {
    StartedWindow started;
    ModalBoxAnswerer answerer;
    QApplication::clipboard()->setText("2.5");
    QLineEdit* length = started.edit("l");
    length->selectAll();
    length->paste();  // what the context menu's Paste does
    QCOMPARE(started.form().l.Text(), "2.5");
    // Numbers are read with a decimal comma. Typing would have replaced the full stop; pasting
    // leaves it in, and the text fails as a number.
    QCOMPARE(answerer.texts(), QStringList{"'2.5' is not a valid floating point value."});
  }

  void modeClickDisablesTheDerivedFieldAndRecomputes() {
    StartedWindow started;
    started.clickMode("RadioGroup1", 2);
    QCOMPARE(started.form().RadioGroup1.ItemIndex(), 2);
    QVERIFY(!started.edit("d1")->isEnabled());
    QVERIFY(started.edit("d2")->isEnabled());
    QVERIFY(started.edit("h")->isEnabled());

    QLineEdit* wall = started.edit("h");
    wall->setFocus();
    wall->selectAll();
    QTest::keyClicks(wall, "3");
    // With item 2 picked the inner diameter is the derived one: 17 - 2 × 3 = 11.
    QCOMPARE(started.edit("d1")->text(), QStringLiteral("11"));
    ReferenceForm reference;
    reference.form.RadioGroup1.UserClick(2);
    reference.form.h.UserSetText("3");
    QCOMPARE(started.edit("V")->text(), QString::fromStdString(reference.form.V.Text()));
    QCOMPARE(started.edit("m")->text(), QString::fromStdString(reference.form.m.Text()));
  }

  void pickingAnIBeamFamilyRebuildsTheGradeList() {
    StartedWindow started;
    started.showPage("Двутавр");
    QComboBox* family = started.list("DvutavrTip");
    QComboBox* grades = started.list("ddv");
    // Read before the pick, to show further down that the new family really changed the result.
    const QString steelVolume = started.edit("vdv")->text();
    family->setFocus();
    QTest::keyClick(family, Qt::Key_Down);  // picks the next family

    QCOMPARE(family->currentIndex(), 1);
    QCOMPARE(started.form().DvutavrTip.ItemIndex(), 1);
    // A reference to the live model list, read only after the key press, so it shows the rebuilt
    // grades.
    const TComboBox& model = started.form().ddv;
    QVERIFY(model.ItemCount() != 120);
    QCOMPARE(grades->count(), model.ItemCount());
    for (int i = 0; i < grades->count(); ++i) {
      QCOMPARE(grades->itemText(i), QString::fromStdString(model.Items()[i]));
    }
    // The old choice has no meaning in the new list, so the first grade is selected and the
    // results are computed for it.
    QCOMPARE(grades->currentIndex(), 0);

    ReferenceForm reference;
    reference.form.DvutavrTip.UserPick(1);
    QCOMPARE(started.edit("vdv")->text(), QString::fromStdString(reference.form.vdv.Text()));
    QCOMPARE(started.edit("mdv")->text(), QString::fromStdString(reference.form.mdv.Text()));
    QVERIFY(started.edit("vdv")->text() != steelVolume);

    // And a grade picked with the mouse's wheel of choices: the last one.
    grades->setFocus();
    QTest::keyClick(grades, Qt::Key_End);
    QCOMPARE(started.form().ddv.ItemIndex(), grades->count() - 1);
    reference.form.ddv.UserPick(grades->count() - 1);
    QCOMPARE(started.edit("vdv")->text(), QString::fromStdString(reference.form.vdv.Text()));
  }

  void materialPickRecomputesWithItsDensity() {
    StartedWindow started;
    QComboBox* material = started.list("Material");
    material->setFocus();
    QTest::keyClick(material, Qt::Key_Home);  // the first material
    QCOMPARE(started.form().Material.ItemIndex(), 0);
    ReferenceForm reference;
    reference.form.Material.UserPick(0);
    QCOMPARE(started.edit("m")->text(), QString::fromStdString(reference.form.m.Text()));
    // 0,735 is the mass in the starting state. If the key had changed nothing, the comparison with
    // the reference alone would be less telling.
    QVERIFY(started.edit("m")->text() != QStringLiteral("0,735"));
  }

  void badTextShowsTheErrorBoxAndTheWindowStaysUsable() {
    StartedWindow started;
    ModalBoxAnswerer answerer;
    QLineEdit* length = started.edit("l");
    length->setFocus();
    length->end(false);
    // The key filter lets "=" through, which makes it a handy way to get unreadable text by
    // typing.
    QTest::keyClick(length, Qt::Key_Equal);
    QCOMPARE(length->text(), QStringLiteral("1="));
    QCOMPARE(answerer.boxes.size(), 1);
    const ModalBoxAnswerer::Box& box = answerer.boxes.front();
    QCOMPARE(box.caption, QCoreApplication::applicationName());
    // Qt takes the application name from the executable when none is set, hence the test's own
    // name in the caption.
    QCOMPARE(box.caption, QStringLiteral("window_input_test"));
    QCOMPARE(box.text, QStringLiteral("'1=' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(started.edit("V")->text(), QStringLiteral("94,2"));  // the old results stay

    QTest::keyClick(length, Qt::Key_Backspace);
    QTest::keyClick(length, Qt::Key_3);
    QCOMPARE(length->text(), QStringLiteral("13"));
    // Length 13 instead of 1: 94,2 × 13 = 1224,6. The box count below stays at one, so the
    // repaired text raised no further error.
    QCOMPARE(started.edit("V")->text(), QStringLiteral("1224,6"));
    QCOMPARE(answerer.boxes.size(), 1);
  }

  // Several errors of one action show one box after another: with a bad length, a diameter
  // change that changes the wall fails once in the inner run and once more after it.
  void errorsOfOneActionShowOneBoxEach() {
    StartedWindow started;
    ModalBoxAnswerer answerer;
    QLineEdit* length = started.edit("l");
    length->end(false);
    QTest::keyClick(length, Qt::Key_Equal);
    QCOMPARE(answerer.boxes.size(), 1);

    QLineEdit* d1 = started.edit("d1");
    d1->setFocus();
    d1->end(false);
    QTest::keyClick(d1, Qt::Key_Backspace);
    QCOMPARE(d1->text(), QStringLiteral("1"));
    // The wall is updated although the length is unreadable: (17 - 1) / 2 = 8. That change of the
    // wall starts the inner run.
    QCOMPARE(started.edit("h")->text(), QStringLiteral("8"));
    const QString message = QStringLiteral("'1=' is not a valid floating point value.");
    // One box from the "=" key and two from the single Backspace.
    QCOMPARE(answerer.texts(), (QStringList{message, message, message}));
    QVERIFY(started.window().isEnabled());
  }

  void makersLabelOpensTheSameAddressOncePerClick() {
    StartedWindow started;
    QDesktopServices::setUrlHandler("file", this, "openUrl");
    openedUrls_.clear();
    const QString volumeBefore = started.edit("V")->text();

    auto* first = started.window().findChild<QLabel*>("Label93");
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(first, Qt::LeftButton);
    started.showPage("Пирамида");
    QTest::mouseClick(started.window().findChild<QLabel*>("Label104"), Qt::LeftButton);
    // Removed before the checks, because a failing QCOMPARE leaves the function at once and would
    // leave the handler registered.
    QDesktopServices::unsetUrlHandler("file");

    QCOMPARE(openedUrls_.size(), 3);
    for (const QUrl& url : openedUrls_) QCOMPARE(url, MakersAddress());
    QVERIFY(MakersAddress().isLocalFile());
    QVERIFY2(QFileInfo::exists(MakersAddress().toLocalFile()),
             qPrintable(MakersAddress().toString()));
    QCOMPARE(started.edit("V")->text(), volumeBefore);
  }

  void onlyWebAndFileAddressesAreOpened() {
    openedUrls_.clear();
    // Handlers are set for the schemes that must be refused as well, so that an address wrongly
    // let through is recorded here and makes the comparison fail. File addresses are covered by
    // the test above.
    for (const char* scheme : {"ftp", "javascript", "smb", "http"}) {
      QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    }
    OpenMakersAddress(QUrl("ftp://example.org/about"));
    OpenMakersAddress(QUrl("javascript:alert(1)"));
    OpenMakersAddress(QUrl("smb://server/share"));
    OpenMakersAddress(QUrl("http://example.org/about"));
    for (const char* scheme : {"ftp", "javascript", "smb", "http"}) {
      QDesktopServices::unsetUrlHandler(scheme);
    }
    QCOMPARE(openedUrls_, QList<QUrl>{QUrl("http://example.org/about")});
  }

 private:
  // QTest uses one object for all test functions, so each test that reads this list empties it
  // first.
  QList<QUrl> openedUrls_;
};

QTEST_MAIN(WindowInputTest)
#include "window_input_test.moc"
