/*
 * Checks the window's arguments against fixed lists of Qt options and finds the first that fits
 * none. The scan strips dashes and any "=value" from each argument, then looks the bare name up.
 */
#include "app/window_options.h"

#include <algorithm>
#include <iterator>

namespace {

// Qt's own options (QGuiApplication, QApplication, the X11 platform), with one or two dashes.
const char* const kWithValue[] = {"platform",
                                  "platformpluginpath",
                                  "platformtheme",
                                  "plugin",
                                  "qwindowgeometry",
                                  "qwindowicon",
                                  "qwindowtitle",
                                  "style",
                                  "stylesheet",
                                  "session",
                                  "display",
                                  "geometry",
                                  "title",
                                  "name",
                                  "icon",
                                  "visual",
                                  "ncols",
                                  "cmap"};
const char* const kAlone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Comparing with a std::string makes std::find match the characters, not the pointers.
bool Among(const char* const* begin, const char* const* end, const std::string& name) {
  return std::find(begin, end, name) != end;
}

}  // namespace

std::optional<std::string> UnknownWindowOption(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A file name or a lone dash: the window opens no file, so it is no more known than a
    // misspelt option.
    if (arg.size() < 2 || arg[0] != '-') return arg;
    // "-style" and "--style=x" both come down to "style". A bare "--" leaves an empty name, which
    // no list holds, so it is returned as unknown.
    std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string::npos;
    if (valueAttached) name.resize(equals);
    if (name.rfind("qmljsdebugger", 0) == 0) continue;
    if (Among(std::begin(kWithValue), std::end(kWithValue), name)) {
      // The value is the next argument and is skipped unread, even if it starts with a dash. When
      // the option comes last, the index passes the end and the loop simply stops.
      if (!valueAttached) ++i;
      continue;
    }
    // These take no value, so "-sync" passes but "-sync=1" is returned as unknown.
    if (!valueAttached && Among(std::begin(kAlone), std::end(kAlone), name)) continue;
    return arg;
  }
  return std::nullopt;
}
