#include "zip_members.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>

namespace {

// Runs a command and gives its standard output; empty on failure.
std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

// Names come from our own tables and the zip's listing; refuse any that a shell would read
// as more than a word rather than quote them.
bool ShellSafe(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/';
  });
}

}  // namespace

Expected<std::vector<std::string>> ZipMemberNames(const std::string& zip) {
  if (!ShellSafe(zip)) return Fail("unexpected characters in " + zip);
  const auto listing = CommandOutput("unzip -Z1 '" + zip + "'");
  if (!listing) return Fail("cannot list " + zip + " (is unzip installed?)");
  std::vector<std::string> members;
  std::istringstream lines(*listing);
  for (std::string member; std::getline(lines, member);) {
    if (!member.empty() && member.back() != '/') members.push_back(member);
  }
  return members;
}

Expected<std::string> ZipMemberText(const std::string& zip, const std::string& member) {
  if (!ShellSafe(zip)) return Fail("unexpected characters in " + zip);
  if (!ShellSafe(member)) return Fail("unexpected characters in " + member + " of " + zip);
  const auto text = CommandOutput("unzip -p '" + zip + "' '" + member + "'");
  if (!text) return Fail("cannot read " + member + " of " + zip);
  return *text;
}
