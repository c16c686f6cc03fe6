#include "window_shell/main_window.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "form_logic/page_catalogue.h"
#include "form_logic/page_layouts.h"
#include "window_shell/design_scale.h"
#include "window_shell/lazy_page.h"
#include "window_shell/makers_link.h"
#include "window_shell/multi_row_tab_widget.h"
#include "window_shell/page_builder.h"
#include "window_shell/window_font.h"

// Silent unless asked for (QT_LOGGING_RULES="metalcalc.startup.info=true"): lets a smoke test
// see that an installed program came up with its pages computed.
Q_LOGGING_CATEGORY(lcStartup, "metalcalc.startup", QtWarningMsg)

namespace {

const QString kCaption = QString::fromUtf8(WindowTexts::kCaption);

// A plain QWidget shows as a filler; the calculator's window is a frame, as a native one is.
QAccessibleInterface* AccessibleMainWindow(const QString& className, QObject* object) {
  if (className == QLatin1String("MainWindow") && object && object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

void InstallAccessibleMainWindow() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleMainWindow);
    return true;
  }();
  (void)installed;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(std::make_unique<TForm3>()),
      pageControl_(nullptr) {
  InstallAccessibleMainWindow();
  setObjectName("Form3");
  setWindowTitle(kCaption);
  // The window's font is the default of every widget in it. Style sheets give widgets the
  // application's font rather than their parent's, so it is set there too.
  const QFont windowFont = WindowFont(LoadTahoma());
  QApplication::setFont(windowFont);
  setFont(windowFont);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  const DesignScale scale = DesignScale::ForPrimaryScreen();
  setFixedSize(scale(WindowPlacement::kClientArea.width()),
               scale(WindowPlacement::kClientArea.height()));

  pageControl_ = new MultiRowTabWidget(this);
  pageControl_->setObjectName("PageControl1");
  pageControl_->setGeometry(scale(WindowPlacement::kPageControl));
  AddBillActions();
  pageBuilder_ = std::make_unique<PageBuilder>(
      *form_, scale, HeadingFont(font(), CommonPlacement::kHeadingCellHeight));
  AddPages();
  pageControl_->setCurrentIndex(0);
  CentreOnDesktop();
}

// The bound widgets let go of their fields when destroyed, so they must go before the form.
MainWindow::~MainWindow() { delete pageControl_; }

QWidget* MainWindow::page(int index) {
  auto* page = static_cast<LazyPage*>(pageControl_->widget(index));
  if (page) page->ensureFilled();
  return page;
}

void MainWindow::AddBillActions() {
  addToBill_ = new QAction(QStringLiteral("Добавить в спецификацию"), this);
  addToBill_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  addToBill_->setShortcutContext(Qt::WindowShortcut);
  addAction(addToBill_);

  showBill_ = new QAction(QStringLiteral("Спецификация"), this);
  showBill_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  showBill_->setShortcutContext(Qt::WindowShortcut);
  addAction(showBill_);
}

// The result fields are where the user looks when deciding to keep a result.
void MainWindow::AddToBillFromResultMenu(QLineEdit* result) {
  result->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(result, &QWidget::customContextMenuRequested, this, [this, result](const QPoint& at) {
    std::unique_ptr<QMenu> menu(result->createStandardContextMenu());
    menu->addSeparator();
    menu->addAction(addToBill_);
    menu->exec(result->mapToGlobal(at));
  });
}

void MainWindow::AddPages() {
  const std::vector<PageLayout>& layouts = PageLayouts();
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    auto* page =
        new LazyPage([this, index](LazyPage& self) { FillPage(static_cast<int>(index), self); },
                     pageControl_->pageContainer());
    page->setObjectName(QString::fromUtf8(layouts[index].sheetName));
    const QString caption = QString::fromUtf8(PageOf(layouts[index].page).caption);
    page->setAccessibleName(caption);
    pageControl_->addTab(page, caption);
  }
}

void MainWindow::FillPage(int index, LazyPage& page) {
  const BuiltPage built =
      pageBuilder_->Build(PageLayouts()[static_cast<std::size_t>(index)], &page);
  // Right after the tabs: only one page shows at a time, so the pages' order in the chain
  // does not matter, only the order within each.
  QWidget* previous = pageControl_->tabBar();
  for (QWidget* stop : built.tabChain) {
    QWidget::setTabOrder(previous, stop);
    previous = stop;
  }
  built.makersLabel->setObjectName(QStringLiteral("Label%1").arg(93 + index));
  connect(built.makersLabel, &MakersLinkLabel::clicked, this,
          [this, label = built.makersLabel] { Label93Click(label); });
  connect(built.addToBillLink, &MakersLinkLabel::clicked, this, [this] { addToBill_->trigger(); });
  for (QLineEdit* result : {built.volume, built.mass}) AddToBillFromResultMenu(result);
}

void MainWindow::CentreOnDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // move() places the frame's corner, so it is the frame's size that is centred. The frame is
  // known once the window has its platform window; until then it is taken as none.
  centredForFrame_ = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  QRect frame(QPoint(), size().grownBy(centredForFrame_));
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void MainWindow::KeepCentredWhileFramed() {
  // The frame changes only when the desktop decorates the window, never when the user moves
  // it, so a window the user has placed stays where it is.
  if (windowHandle() && windowHandle()->frameMargins() != centredForFrame_) CentreOnDesktop();
}

void MainWindow::Label93Click(QObject*) { OpenMakersAddress(MakersAddress()); }

void MainWindow::ActivateForm() {
  if (form_->Activated()) return;
  form_->Activate();  // the start-up fill
  qCInfo(lcStartup, "window shown with every page computed");
}

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      ActivateForm();
      break;
    case QEvent::Close:
      if (mayClose_ && !mayClose_()) {
        event->ignore();
        return true;
      }
      break;
    case QEvent::Move:
      KeepCentredWhileFramed();
      break;
    case QEvent::Show:
      KeepCentredWhileFramed();
      // Showing the window activates it; should the desktop not give it the focus, the pages
      // are filled all the same once the window is on screen.
      QTimer::singleShot(0, this, [this] { ActivateForm(); });
      break;
    default:
      break;
  }
  return QWidget::event(event);
}
