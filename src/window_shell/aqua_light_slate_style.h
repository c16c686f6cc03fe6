#pragma once

#include <QProxyStyle>

// "Aqua Light Slate": a light, slate-blue look with soft glossy gradients, drawn over Fusion
// by a palette and a few custom shapes (tabs, buttons, line edits, combo boxes, radio marks and
// the frames of radio groups). No style sheet: those re-style every widget and slow repaints.
class AquaLightSlateStyle : public QProxyStyle {
 public:
  AquaLightSlateStyle();

  QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

 protected:
  // Hover colour of the maker's link.
  bool eventFilter(QObject* watched, QEvent* event) override;
};
