#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "foundation/expected.h"

// The options of the command-line modes, read by Qt's parser, which also lists them in --help.
// Needs no Qt application object, so the modes run without a display.

enum class HelpLanguage { Russian, English };

// Russian when the first set one of LC_ALL, LC_MESSAGES and LANG starts with "ru".
HelpLanguage HelpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);
HelpLanguage HelpLanguageFromEnvironment();

// What the command line gave: every value of each option, in order, and the switches given.
class GivenOptions {
 public:
  bool Has(const std::string& name) const { return given_.count(name) != 0; }
  // Empty for an option not given and for a switch.
  const std::vector<std::string>& Values(const std::string& name) const;

 private:
  friend Expected<GivenOptions> ParseCommandLine(const std::vector<std::string>&,
                                                 std::initializer_list<const char*>);
  std::map<std::string, std::vector<std::string>> given_;
};

// Reads the arguments (without the program name) taking --help and the named options (without
// their dashes). Fails with the Russian message: an unknown option or a stray argument, a
// missing or empty value, a value given to a switch.
Expected<GivenOptions> ParseCommandLine(const std::vector<std::string>& args,
                                        std::initializer_list<const char*> names);

// Whether an argument is one of these options ("--bom", also as "--bom=x.csv"; "-h").
bool IsOneOf(const std::string& arg, std::initializer_list<const char*> options);

// The list of every option with its description, as the parser writes it, under a heading.
std::string OptionsHelp(HelpLanguage language);
