#include "window_shell/main_window.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include "window_shell/design_scale.h"
#include "window_shell/makers_link.h"
#include "window_shell/multi_row_tab_widget.h"
#include "window_shell/page_builder.h"
#include "window_shell/page_layouts.h"
#include "window_shell/window_font.h"

// Silent unless asked for (QT_LOGGING_RULES="metalcalc.startup.info=true"): lets a smoke test
// see that an installed program came up with its pages computed.
Q_LOGGING_CATEGORY(lcStartup, "metalcalc.startup", QtWarningMsg)

namespace {

const QString kCaption = QStringLiteral("Калькулятор металлопроката");

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(std::make_unique<TForm3>()),
      pageControl_(nullptr) {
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
  BuildPages();
  pageControl_->setCurrentIndex(0);
  CentreOnDesktop();
}

// The bound widgets let go of their fields when destroyed, so they must go before the form.
MainWindow::~MainWindow() { delete pageControl_; }

void MainWindow::BuildPages() {
  const DesignScale scale = DesignScale::ForPrimaryScreen();
  const PageBuilder builder(*form_, scale,
                            HeadingFont(font(), CommonPlacement::kHeadingCellHeight));
  QWidget* previous = pageControl_->tabBar();
  int makersLabelNumber = 93;
  for (const PageLayout& layout : PageLayouts()) {
    // Built where they will live, so the pages take the window's font before their labels size
    // themselves and are styled once.
    const BuiltPage built = builder.Build(layout, pageControl_->pageContainer());
    pageControl_->addTab(built.page, QString::fromUtf8(layout.caption));
    for (QWidget* stop : built.tabChain) {
      QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
    built.makersLabel->setObjectName(QStringLiteral("Label%1").arg(makersLabelNumber++));
    connect(built.makersLabel, &MakersLinkLabel::clicked, this,
            [this, label = built.makersLabel] { Label93Click(label); });
  }
}

void MainWindow::CentreOnDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = rect();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

void MainWindow::Label93Click(QObject*) { OpenMakersAddress(MakersAddress()); }

void MainWindow::ActivateForm() {
  if (formActivated_) return;
  formActivated_ = true;
  form_->Activate();  // the start-up fill
  qCInfo(lcStartup, "window shown with every page computed");
}

bool MainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      ActivateForm();
      break;
    case QEvent::Show:
      // Showing the window activates it; should the desktop not give it the focus, the pages
      // are filled all the same once the window is on screen.
      QTimer::singleShot(0, this, [this] { ActivateForm(); });
      break;
    default:
      break;
  }
  return QWidget::event(event);
}
