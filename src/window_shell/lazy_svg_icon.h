#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// An icon drawn from an SVG resource at each size when that size is first asked for, so a
// window whose platform shows no icon (or few sizes of it) renders none it does not need.
QIcon LazySvgIcon(const QString& resource, const QList<QSize>& sizes);
