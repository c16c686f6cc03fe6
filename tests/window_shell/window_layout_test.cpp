/*
 * Compares the real window with tables of expected places, page by page. Screen geometry is first
 * divided by the design scale, so the same tables hold at any scale, with one design pixel of
 * tolerance. The placement and result tests share one window and only turn its pages; the tests of
 * the Tab key and the radio group build their own, since they pick modes. Labels are found through
 * their buddy relation, so a label that stands in the right place but belongs to no field still
 * fails.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "started_window.h"
#include "window_shell/design_scale.h"
#include "window_shell/multi_row_tab_widget.h"
#include "window_shell/shape_picture.h"

// Where every widget of the twelve pages stands and the order the Tab key visits them, checked
// in design pixels against the drawings of the pages.

namespace {

// One input and its label. The rectangle is relative to the page, as QWidget::geometry() is
// relative to the parent. For a radio group the label is nullptr and labelTop is not read. The
// label's left edge is not listed, since the test expects 11 for all of them.
struct Placement {
  const char* page;
  const char* field;
  const char* label;  // nullptr for a radio group
  int labelTop;
  QRect rect;
};

// Most labels stand 3 pixels below the top of their field, but bgp (107 against 108) and ldv (43
// against 48) do not, which is why labelTop is a column of its own. Small irregularities such as
// 162 beside 161 are copied from the design; the tolerance in Near would not notice if they were
// evened out. The field names also serve as the names of the test rows.
const Placement kPlacements[] = {
    {"Труба", "Material", "Материал", 18, {161, 15, 256, 22}},
    {"Труба", "l", "Длина, м", 48, {161, 45, 68, 22}},
    {"Труба", "d1", "Внутренний диаметр, мм", 78, {161, 75, 68, 22}},
    {"Труба", "d2", "Внешний диаметр, мм", 108, {161, 105, 68, 22}},
    {"Труба", "h", "Толщина стенки, мм", 138, {161, 135, 68, 22}},
    {"Труба", "n", "Количество, шт", 168, {161, 165, 68, 22}},
    {"Труба", "RadioGroup1", nullptr, 0, {235, 66, 265, 91}},
    {"Профильная труба", "MaterialProf", "Материал", 18, {161, 15, 256, 22}},
    {"Профильная труба", "lprof", "Длина, м", 48, {161, 45, 68, 22}},
    {"Профильная труба", "aprof", "Ширина, мм", 78, {161, 75, 68, 22}},
    {"Профильная труба", "bprof", "Высота, мм", 108, {161, 105, 68, 22}},
    {"Профильная труба", "hprof", "Толщина стенки, мм", 138, {161, 135, 68, 22}},
    {"Профильная труба", "nprof", "Количество, шт", 168, {161, 165, 68, 22}},
    {"Пруток", "MaterialS", "Материал", 18, {161, 15, 256, 22}},
    {"Пруток", "ls", "Длина, м", 48, {161, 45, 68, 22}},
    {"Пруток", "ds", "Диаметр, мм", 78, {161, 75, 68, 22}},
    {"Пруток", "rs", "Радиус, мм", 108, {161, 105, 68, 22}},
    {"Пруток", "ns", "Количество, шт", 138, {161, 135, 68, 22}},
    {"Пруток", "RadioGroup2", nullptr, 0, {235, 71, 265, 55}},
    {"Лента, лист, плита, прямоугольный стержень", "MaterialL", "Материал", 18, {161, 15, 256, 22}},
    {"Лента, лист, плита, прямоугольный стержень", "ll", "Длина, м", 48, {161, 45, 68, 22}},
    {"Лента, лист, плита, прямоугольный стержень", "al", "Ширина, мм", 78, {161, 75, 68, 22}},
    {"Лента, лист, плита, прямоугольный стержень", "bl", "Высота, мм", 108, {161, 105, 68, 22}},
    {"Лента, лист, плита, прямоугольный стержень", "nl", "Количество, шт", 138, {161, 135, 68, 22}},
    {"Арматура", "la", "Длина, м", 18, {161, 15, 68, 22}},
    {"Арматура", "da", "Номер профиля", 48, {161, 45, 69, 22}},
    {"Арматура", "na", "Количество, шт", 78, {162, 75, 68, 22}},
    {"Уголок", "MaterialGP", "Материал", 18, {161, 15, 256, 22}},
    {"Уголок", "lgp", "Длина, м", 48, {161, 45, 68, 22}},
    {"Уголок", "agp", "Ширина, мм", 78, {161, 75, 68, 22}},
    {"Уголок", "bgp", "Высота, мм", 108, {161, 107, 68, 22}},
    {"Уголок", "hgp", "Толщина полки, мм", 138, {161, 135, 68, 22}},
    {"Уголок", "ngp", "Количество, шт", 168, {162, 165, 68, 22}},
    {"Шестигранник", "Material6", "Материал", 18, {161, 15, 256, 22}},
    {"Шестигранник", "l6", "Длина, м", 48, {161, 45, 68, 22}},
    {"Шестигранник", "d6", "Размер, мм", 78, {161, 75, 68, 22}},
    {"Шестигранник", "n6", "Количество, шт", 108, {161, 105, 68, 22}},
    {"Швеллер", "lshvel", "Длина, м", 18, {161, 15, 68, 22}},
    {"Швеллер", "sshvel", "Марка", 48, {161, 45, 69, 22}},
    {"Швеллер", "nshvel", "Количество, шт", 78, {162, 75, 68, 22}},
    {"Двутавр", "DvutavrTip", "Тип профиля", 18, {161, 15, 256, 22}},
    {"Двутавр", "ldv", "Длина, м", 48, {162, 43, 68, 22}},
    {"Двутавр", "ddv", "Марка", 78, {161, 75, 69, 22}},
    {"Двутавр", "ndv", "Количество, шт", 108, {162, 105, 68, 22}},
    {"Шар", "MaterialSh", "Материал", 18, {161, 15, 256, 22}},
    {"Шар", "dsh", "Диаметр, мм", 48, {161, 45, 68, 22}},
    {"Шар", "rsh", "Радиус, мм", 78, {161, 75, 68, 22}},
    {"Шар", "nsh", "Количество, шт", 108, {161, 105, 68, 22}},
    {"Шар", "RadioGroup3", nullptr, 0, {235, 43, 265, 55}},
    {"Конус", "MaterialK", "Материал", 18, {161, 15, 256, 22}},
    {"Конус", "hk", "Высота, мм", 48, {161, 45, 68, 22}},
    {"Конус", "dk", "Диаметр основания, мм", 78, {161, 75, 68, 22}},
    {"Конус", "rk", "Радиус основания, мм", 108, {161, 105, 68, 22}},
    {"Конус", "nk", "Количество, шт", 138, {161, 135, 68, 22}},
    {"Конус", "RadioGroup4", nullptr, 0, {235, 71, 265, 55}},
    {"Пирамида", "MaterialP", "Материал", 18, {161, 15, 256, 22}},
    {"Пирамида", "hp", "Высота, мм", 48, {161, 45, 68, 22}},
    {"Пирамида", "np", "Количество сторон основания", 78, {192, 75, 37, 22}},
    {"Пирамида", "ap", "Длина основания, мм", 108, {161, 105, 68, 22}},
    {"Пирамида", "kolich", "Количество, шт", 138, {161, 135, 68, 22}},
};

// Each page's two result fields, by page.
struct Results {
  // The page's caption, by which it is brought to the front.
  const char* page;
  const char* volume;
  const char* mass;
};
// The order must be that of the tabs: the row's index is also used to work out the name of the
// page's makers label.
const Results kResults[] = {
    {"Труба", "V", "m"},          {"Профильная труба", "vprof", "mprof"},
    {"Пруток", "vs", "ms"},       {"Лента, лист, плита, прямоугольный стержень", "vl", "ml"},
    {"Арматура", "va", "ma"},     {"Уголок", "vgp", "mgp"},
    {"Шестигранник", "v6", "m6"}, {"Швеллер", "vshvel", "mshvel"},
    {"Двутавр", "vdv", "mdv"},    {"Шар", "vsh", "msh"},
    {"Конус", "vk", "mk"},        {"Пирамида", "vp", "mp"},
};

// A widget's place in design pixels, from its place on screen.
QRectF InDesignPixels(const QRect& onScreen) {
  // At a factor of 1.5 a field drawn at x = 161 should stand at 241.5; placed on whole pixel 242
  // it comes back as 161.33. That is why the result is a QRectF and is compared with a tolerance.
  const double f = DesignScale::ForPrimaryScreen().factor();
  return QRectF(onScreen.x() / f, onScreen.y() / f, onScreen.width() / f, onScreen.height() / f);
}

// Each of the four values may be off by one design pixel, which absorbs the rounding to whole
// screen pixels. Position and size are checked separately, so a shift cannot be hidden by a change
// of width.
bool Near(const QRectF& actual, const QRect& design) {
  return qAbs(actual.x() - design.x()) <= 1 && qAbs(actual.y() - design.y()) <= 1 &&
         qAbs(actual.width() - design.width()) <= 1 && qAbs(actual.height() - design.height()) <= 1;
}

QString Describe(const QRectF& r) {
  return QString("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A macro, so that QVERIFY2 returns from the test function itself and reports the line of the use.
// Both arguments appear more than once in the expansion, so pass expressions without side effects.
// Write a rectangle as QRect(...): the commas of a bare braced list would be taken as separators
// between macro arguments.
#define QVERIFY_NEAR(widget, design)                                                              \
  QVERIFY2(                                                                                       \
      Near(InDesignPixels((widget)->geometry()), design),                                         \
      qPrintable(QString("%1 at %2, expected %3")                                                 \
                     .arg((widget)->objectName(), Describe(InDesignPixels((widget)->geometry())), \
                          Describe(QRectF(design)))))

// Searches the labels below the field's own parent, so a label on another page is not found.
// Returns nullptr when no label has the field as its buddy.
QLabel* LabelFor(QWidget* buddy) {
  for (QLabel* label : buddy->parentWidget()->findChildren<QLabel*>()) {
    if (label->buddy() == buddy) return label;
  }
  return nullptr;
}

// A focused radio button answers with the name of its group, its parent widget, so that the
// expected orders can list the group like any other field, whichever item is selected.
QString FocusedFieldName() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return "(none)";
  if (qobject_cast<QRadioButton*>(focused)) return focused->parentWidget()->objectName();
  return focused->objectName();
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Built once, because the tests that use it have many rows and only turn pages. A test that
  // types, clicks or picks a mode needs a window of its own, or the rows after it would see the
  // changed state.
  void initTestCase() { started_ = std::make_unique<StartedWindow>(); }
  void cleanupTestCase() { started_.reset(); }

  void pageControlFillsTheWindow() {
    MultiRowTabWidget* tabs = started_->window().pageControl();
    QVERIFY_NEAR(tabs, QRect(8, 8, 525, 365));
    const QStringList captions = {"Труба",        "Профильная труба",
                                  "Пруток",       "Лента, лист, плита, прямоугольный стержень",
                                  "Арматура",     "Уголок",
                                  "Шестигранник", "Швеллер",
                                  "Двутавр",      "Шар",
                                  "Конус",        "Пирамида"};
    // The count is checked first, so that the loop does not ask for tabs that do not exist and an
    // extra page does not go unnoticed.
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) QCOMPARE(tabs->tabText(i), captions[i]);
    QVERIFY(tabs->rowCount() > 1);  // the captions do not fit on one row
  }

  void fieldsAndLabelsStandWhereDrawn_data() {
    QTest::addColumn<int>("row");
    // Only the index travels through the data table; the test reads the row itself from
    // kPlacements.
    for (int i = 0; i < int(std::size(kPlacements)); ++i) {
      QTest::newRow(kPlacements[i].field) << i;
    }
  }

  void fieldsAndLabelsStandWhereDrawn() {
    QFETCH(int, row);
    const Placement& p = kPlacements[row];
    // The page has to be in front, both for the visibility check and because the field's parent is
    // compared with the current page.
    started_->showPage(QString::fromUtf8(p.page));
    QWidget* field = started_->widget(p.field);
    QCOMPARE(field->parentWidget(), started_->window().pageControl()->currentWidget());
    QVERIFY_NEAR(field, p.rect);
    QVERIFY(field->isVisible());
    // A radio group carries its own caption, so the checks of the label do not apply to it.
    if (!p.label) return;
    QLabel* label = LabelFor(field);
    QVERIFY2(label, "the field has no label with it as buddy");
    QCOMPARE(label->text(), QString::fromUtf8(p.label));
    // What a screen reader finds: the label is the field's, and names all but a drop-down list
    // (which Qt names by its shown item on Linux, leaving the label to the relation).
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    QVERIFY(accessible);
    QStringList labelledBy;
    // Each relation pairs another accessible object with its role; the Label filter keeps those
    // that label this field. The comparison below demands exactly one, so a second label claiming
    // the same field fails too.
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
      labelledBy << other->text(QAccessible::Name);
    }
    QCOMPARE(labelledBy, QStringList{QString::fromUtf8(p.label)});
    if (!qobject_cast<QComboBox*>(field)) {
      QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8(p.label));
    }
    const QRectF at = InDesignPixels(label->geometry());
    // 11 is the common left edge of the labels on all pages.
    QVERIFY2(qAbs(at.x() - 11) <= 1 && qAbs(at.y() - p.labelTop) <= 1, qPrintable(Describe(at)));
    // The label has the size of its caption, as adjustSize() gives it, and stops short of its
    // field.
    QCOMPARE(label->size(), label->sizeHint());
    // QRect::right() is the last pixel inside, x + width - 1. At a factor of 1 a label from 11
    // with a width of 150 ends at 160 and just clears a field at 161. The longest caption, on the
    // pyramid page, has its field moved to 192 for this reason.
    QVERIFY2(label->geometry().right() < field->geometry().left(), qPrintable(label->text()));
  }

  void everyPageHasItsResultsPictureAndMakersLabel_data() {
    QTest::addColumn<int>("page");
    for (int i = 0; i < int(std::size(kResults)); ++i) QTest::newRow(kResults[i].page) << i;
  }

  void everyPageHasItsResultsPictureAndMakersLabel() {
    QFETCH(int, page);
    const Results& r = kResults[page];
    started_->showPage(QString::fromUtf8(r.page));
    QWidget* sheet = started_->window().pageControl()->currentWidget();

    QLineEdit* volume = started_->edit(r.volume);
    QLineEdit* mass = started_->edit(r.mass);
    QCOMPARE(volume->parentWidget(), sheet);
    QVERIFY_NEAR(volume, QRect(161, 225, 68, 22));
    QVERIFY_NEAR(mass, QRect(161, 255, 69, 22));
    // Read-only rather than disabled, so the results can still be reached with the Tab key and
    // copied.
    QVERIFY(volume->isReadOnly() && mass->isReadOnly());
    QCOMPARE(LabelFor(volume)->text(), QStringLiteral("Объем, cм³"));
    QCOMPARE(LabelFor(mass)->text(), QStringLiteral("Масса, кг"));
    // The result labels follow the usual offset: 225 + 3 and 255 + 3.
    for (auto [label, top] : {std::pair{LabelFor(volume), 228}, std::pair{LabelFor(mass), 258}}) {
      const QRectF at = InDesignPixels(label->geometry());
      QVERIFY2(qAbs(at.x() - 11) <= 1 && qAbs(at.y() - top) <= 1, qPrintable(Describe(at)));
      QCOMPARE(label->size(), label->sizeHint());
    }

    auto* heading = sheet->findChild<QLabel*>("ResultHeading");
    QVERIFY(heading);
    QCOMPARE(heading->text(), QStringLiteral("Результат расчёта"));
    QVERIFY(heading->font().bold());
    QCOMPARE(heading->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QVERIFY_NEAR(heading, QRect(11, 198, 132, 17));
    // The heading has a fixed width, so its bold text must fit into it or it would be cut off.
    QVERIFY(heading->sizeHint().width() <= heading->width());

    auto* picture = sheet->findChild<ShapePicture*>("Picture");
    // Checked before the geometry, since findChild gives nullptr when the page has no such
    // picture.
    QVERIFY(picture && picture->isValid());
    QVERIFY_NEAR(picture, QRect(387, 168, 110, 110));

    // The labels are numbered on from 93 in page order: Label93 on the first page, Label104 on the
    // twelfth (93 + 11).
    auto* makers = sheet->findChild<QLabel*>(QStringLiteral("Label%1").arg(93 + page));
    QVERIFY(makers);
    const QRectF at = InDesignPixels(makers->geometry());
    QVERIFY(qAbs(at.x() - 355) <= 1 && qAbs(at.y() - 289) <= 1);
    QVERIFY(!makers->text().isEmpty());
    auto* toBill = sheet->findChild<QLabel*>(QStringLiteral("AddToBillLink"));
    QVERIFY(toBill);
    for (QLabel* link : {makers, toBill}) QCOMPARE(link->size(), link->sizeHint());
    QCOMPARE(toBill->geometry().top(), makers->geometry().top());
    // Both links share a line, so the left one must end before the makers label begins, whatever
    // the font makes of its width.
    QVERIFY(toBill->geometry().right() < makers->geometry().left());

    // Nothing sticks out of the page area or hides under another widget's edge.
    for (QWidget* child : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Direct children only: the geometry of a deeper widget is relative to its own parent and
      // could not be compared with the page's rectangle.
      QVERIFY2(sheet->rect().contains(child->geometry()),
               qPrintable(child->objectName() + " leaves the page"));
    }
  }

  void tabKeyFollowsThePagesOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("mode");  // radio item picked first, -1 for none
    // Names in the order in which Tab must reach them. It follows neither the layout nor the
    // alphabet: on the tube page the mass comes before the material. A disabled field is skipped,
    // so the derived one is missing from its row: h in the tube's starting mode, d2 in mode 1, d1
    // in mode 2. Read-only results are stops like the inputs.
    QTest::addColumn<QStringList>("order");
    QTest::newRow("tube") << "Труба" << -1
                          << QStringList{"d1", "d2", "l", "m", "Material", "RadioGroup1", "V", "n"};
    QTest::newRow("tube by inner diameter and wall")
        << "Труба" << 1 << QStringList{"d1", "h", "l", "m", "Material", "RadioGroup1", "V", "n"};
    QTest::newRow("tube by outer diameter and wall")
        << "Труба" << 2 << QStringList{"d2", "h", "l", "m", "Material", "RadioGroup1", "V", "n"};
    QTest::newRow("profile tube") << "Профильная труба" << -1
                                  << QStringList{"MaterialProf", "lprof", "aprof", "bprof",
                                                 "hprof",        "nprof", "vprof", "mprof"};
    QTest::newRow("bar") << "Пруток" << -1
                         << QStringList{"MaterialS", "ls", "ds", "vs", "ms", "RadioGroup2", "ns"};
    // ds drops out and rs comes in, but at its own place after the results: a mode changes which
    // fields are enabled, not their order.
    QTest::newRow("bar by radius")
        << "Пруток" << 1 << QStringList{"MaterialS", "ls", "vs", "ms", "rs", "RadioGroup2", "ns"};
    QTest::newRow("strip") << "Лента, лист, плита, прямоугольный стержень" << -1
                           << QStringList{"MaterialL", "ll", "al", "bl", "nl", "vl", "ml"};
    QTest::newRow("rebar") << "Арматура" << -1 << QStringList{"la", "da", "na", "va", "ma"};
    QTest::newRow("angle") << "Уголок" << -1 << QStringList{"MaterialGP", "lgp", "ngp", "vgp",
                                                            "mgp",        "agp", "bgp", "hgp"};
    QTest::newRow("hexagon") << "Шестигранник" << -1
                             << QStringList{"Material6", "l6", "n6", "v6", "m6", "d6"};
    QTest::newRow("channel") << "Швеллер" << -1
                             << QStringList{"lshvel", "sshvel", "nshvel", "vshvel", "mshvel"};
    QTest::newRow("I-beam") << "Двутавр" << -1
                            << QStringList{"ldv", "ddv", "ndv", "vdv", "mdv", "DvutavrTip"};
    QTest::newRow("sphere") << "Шар" << -1
                            << QStringList{"MaterialSh", "dsh", "nsh", "RadioGroup3", "vsh", "msh"};
    QTest::newRow("cone") << "Конус" << -1
                          << QStringList{"MaterialK", "hk", "dk", "nk", "RadioGroup4", "mk", "vk"};
    QTest::newRow("pyramid") << "Пирамида" << -1
                             << QStringList{"MaterialP", "hp", "np", "ap", "kolich", "vp", "mp"};
  }

  void tabKeyFollowsThePagesOrder() {
    QFETCH(QString, page);
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    StartedWindow started;  // a fresh window, since picking a mode changes it
    started.showPage(page);
    if (mode >= 0) {
      // Only the tube and bar rows pick a mode. A row with a mode for another page would need its
      // group named here.
      started.clickMode(page == "Труба" ? "RadioGroup1" : "RadioGroup2", mode);
    }
    QWidget* first = started.widget(qPrintable(order.front()));
    // The walk is started by hand at the row's first name, since clicking a mode may have left the
    // focus elsewhere. What the test proves is the order from there on.
    first->setFocus(Qt::TabFocusReason);
    QStringList visited = {FocusedFieldName()};
    // One press fewer than there are names, so where Tab goes after the last one is not checked.
    // Each press goes to the widget that has the focus at that moment.
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << FocusedFieldName();
    }
    QCOMPARE(visited, order);
  }

  // The radio group is one Tab stop, at its selected item; the arrows move inside it.
  void radioGroupIsOneStopWithArrowsInside() {
    StartedWindow started;
    QWidget* group = started.widget("RadioGroup1");
    auto buttons = group->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);
    QCOMPARE(buttons[0]->text(), QStringLiteral("По внутреннему и внешнему диаметрам"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("По внутреннему диаметру и толщине"));
    QCOMPARE(buttons[2]->text(), QStringLiteral("По внешнему диаметру и толщине"));
    QVERIFY(buttons[0]->isChecked());

    started.widget("Material")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Coming from the field before it, Tab lands on the checked item.
    QCOMPARE(QApplication::focusWidget(), buttons[0]);
    QTest::keyClick(buttons[0], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons[1]);
    QVERIFY(buttons[1]->isChecked());
    // The arrow key selects as well as moves, and the choice reaches the form: with item 1 the
    // outer diameter is derived, so d2 is disabled.
    QCOMPARE(started.form().RadioGroup1.ItemIndex(), 1);
    QVERIFY(!started.edit("d2")->isEnabled());
    QTest::keyClick(buttons[1], Qt::Key_Tab);
    // Tab leaves the group from its second item without stopping at the third; V is next in the
    // page's order.
    QCOMPARE(FocusedFieldName(), QStringLiteral("V"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Going backwards also enters at the checked item, not at the last one.
    QCOMPARE(QApplication::focusWidget(), buttons[1]);
  }

 private:
  std::unique_ptr<StartedWindow> started_;
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
