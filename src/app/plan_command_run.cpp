/*
 * Carries out the steps around solving a plan: filling PlanCommandOptions, reading the input,
 * writing the output and reporting failures. Functions that return a Status or an Expected pass
 * their message up, while those that return an int print it and give the exit code.
 * ReadOutputOption sets the path and the format together, and WritePlanOutput later chooses by the
 * format, where none means standard output.
 */
#include "app/plan_command_run.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "app/command_help.h"
#include "app/command_values.h"
#include "foundation/atomic_file.h"
#include "foundation/decimal_text.h"

namespace {

// The one code for failures here: bad options, unreadable input, a failed plan or output, and
// exhausted memory.
constexpr int kInputError = 2;

// A text output written whole, or why it could not be made.
Status WriteTextFile(const std::string& path, const Expected<std::string>& text) {
  // Checked before the file is touched, so a text that could not be made leaves an existing output
  // as it was.
  if (!text) return Fail(text.Error());
  return WriteFileAtomically(path, *text);
}

}  // namespace

Expected<std::string> ReadInputFile(const std::string& path) {
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  // On an error file_size returns the largest possible number, so the code must be looked at first
  // or a missing file would be called too large. When the size is unknown, ReadWholeFile goes on
  // and reports any failure itself. A file of exactly 256 MB is accepted.
  if (!code && size > kMostInputBytes) {
    return Fail("Файл «" + path + "» больше " +
                IntegerText(static_cast<std::int64_t>(kMostInputBytes / (1024 * 1024))) +
                " МБ: такие программа не читает; разделите его на несколько");
  }
  return ReadWholeFile(path);
}

void PrintReadWarnings(std::ostream& err, const std::string& file,
                       const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    err << "metal-calculator: " << file << ": Предупреждение: " << warning << "\n";
  }
}

int RunWithinMemory(std::ostream& err, const std::function<int()>& command) {
  try {
    return command();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  // Both empty handlers lead here, after unwinding has released what the command held, which
  // leaves memory for the message. length_error is what a container throws when asked for more
  // than it can ever hold. Other exceptions pass through.
  err << "metal-calculator: не хватило памяти: задание слишком велико для этого компьютера; "
         "разделите его на части\n";
  return kInputError;
}

int ComplainOfOptions(std::ostream& err, const std::string& message) {
  err << "metal-calculator: " << message << "\nСправка: metal-calculator --help\n";
  return kInputError;
}

Status ReadLengthOptions(const GivenOptions& given,
                         std::initializer_list<std::pair<const char*, Tenths*>> targets,
                         Tenths most) {
  for (const auto& [name, target] : targets) {
    // Every value is checked though only the last is kept, so "--kerf x --kerf 3" fails. Without a
    // value the target is left alone.
    for (const std::string& value : given.Values(name)) {
      const Expected<Tenths> length = LengthOption(std::string("--") + name, value, most);
      if (!length) return Fail(length.Error());
      *target = *length;
    }
  }
  return Success();
}

Status ReadTimeLimit(const GivenOptions& given, PlanCommandOptions& options) {
  const Expected<double> seconds =
      TimeLimitOption(given.Values("time-limit"), options.timeLimitSeconds);
  if (!seconds) return Fail(seconds.Error());
  options.timeLimitSeconds = *seconds;
  return Success();
}

Status ReadOutputOption(const GivenOptions& given, std::initializer_list<FileFormat> accepted,
                        const std::string& kinds, PlanCommandOptions& options) {
  if (!given.Has("out")) return Success();
  // Takes the first value only, so a command must refuse a repeated --out beforehand.
  options.output = given.Values("out").front();
  options.format = FormatByExtension(options.output, accepted);
  if (!options.format) return Fail("--out «" + options.output + "»: нужен файл " + kinds);
  return Success();
}

int RunOnInputFile(const PlanCommandOptions& options, std::ostream& out, std::ostream& err,
                   const std::function<Status(const std::string& bytes)>& solveAndWrite) {
  // Comes before any reading: with --help the input name may be empty.
  if (options.help) {
    out << CommandLineHelp(HelpLanguageFromEnvironment());
    out.flush();
    return out ? 0 : kInputError;
  }
  const Expected<std::string> bytes = ReadInputFile(options.input);
  // A failed read becomes a Status as well, so both kinds of failure are printed by the same lines
  // below.
  Status done = bytes ? solveAndWrite(*bytes) : Status(Fail(bytes.Error()));
  if (done) return 0;
  err << "metal-calculator: " << done.Error() << "\n";
  return kInputError;
}

Status WritePlanOutput(const PlanCommandOptions& options, const PlanOutputs& outputs,
                       std::ostream& out) {
  if (!options.format) {
    const Expected<std::string> text = outputs.text();
    if (!text) return Fail(text.Error());
    out << *text;
    // Output is buffered, so a full disk or closed pipe may show only once flushed; testing the
    // stream earlier could report success for a lost plan.
    out.flush();
    if (!out) return Fail("Не удалось вывести план");
    return Success();
  }
  // An offered kind returns from its case. One left empty breaks out to the failure at the end,
  // since calling an empty std::function would throw.
  switch (*options.format) {
    case FileFormat::Json:
      if (outputs.json) return WriteTextFile(options.output, outputs.json());
      break;
    case FileFormat::Csv:
      if (outputs.csv) return WriteTextFile(options.output, outputs.csv());
      break;
    case FileFormat::Dxf:
      if (outputs.dxf) return WriteTextFile(options.output, outputs.dxf());
      break;
    case FileFormat::Xlsx:
      // The Xlsx and Pdf functions take the path and write the file themselves, unlike the text
      // kinds, which go through WriteTextFile.
      if (outputs.xlsx) return outputs.xlsx(options.output);
      break;
    case FileFormat::Pdf:
      if (outputs.pdf) return outputs.pdf(options.output);
      break;
  }
  return Fail("Не удалось записать план: неизвестный вид файла");
}
