#pragma once

#include <QString>
#include <functional>
#include <string>

#include "foundation/expected.h"

class QPdfWriter;

// A PDF is made in memory and only then handed to the whole-file writer: a full disk or a
// failed painter leaves the old file as it was, never a truncated PDF in its place.
// `paint` sets up the writer's pages and paints them; false when painting failed.
Status WritePdfWhole(const std::string& path, const QString& title,
                     const std::function<bool(QPdfWriter&)>& paint);

// Runs `write` where a QGuiApplication exists: the program's own, or, where none exists yet (the
// command line), one made for the call on the offscreen platform, since fonts and painting need
// one.
Status WithGuiApplication(const std::function<Status()>& write);
