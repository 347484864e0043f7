/*
 * Turns the command-line argument into a move record, has the engine analyse it and prints the
 * moves with the time taken. An argument that names a regular file is replaced by the record read
 * from it; any other is taken as the record itself. An unusable file or record ends the command
 * with status 2 before the analysis starts.
 */
#include "opponent/AnalyseCommand.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Analysis.h"
#include "engine/AnalysisText.h"
#include "engine/Engine.h"
#include "store/MatchFile.h"

namespace morvane {
namespace {

constexpr std::string_view RecordField = "Record: ";

// The record a file holds: a match file's record, or the file's first line.
// Nothing, with the error, for a file that is neither.
std::optional<std::string> RecordOfFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // One byte more than the limit is asked for, so an oversized file shows itself without being
  // read whole.
  std::string bytes(MatchFile::MostBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > MatchFile::MostBytes) {
    error = path;
    error += " is too large to hold a record";
    return std::nullopt;
  }
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (bytes.rfind(MatchFile::Signature, 0) == 0) {
    MatchFile::Fault fault;
    if (const auto file = MatchFile::Parse(bytes, fault)) return file->record;
    // The record goes back unchecked here; Analysis::Read then refuses it with its own message.
    if (fault == MatchFile::Fault::BadRecord) {
      // The record's own line, so that its first bad move can be named.
      std::string field = "\n";
      field += RecordField;
      const std::size_t at = bytes.find(field);
      if (at != std::string::npos) {
        const std::size_t start = at + 1 + RecordField.size();
        // at is the newline before the field, hence the 1 in start. Without a closing newline find
        // gives npos, and substr takes everything to the end.
        std::string record = bytes.substr(start, bytes.find('\n', start) - start);
        if (!record.empty() && record.back() == '\r') record.pop_back();
        return record;
      }
    }
    error = path;
    error += " is a match file that cannot be read";
    return std::nullopt;
  }
  std::string line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int AnalyseCommand(const OpponentOptions& options, std::FILE* out, std::FILE* err) {
  std::string record = options.analyse;
  std::error_code ec;
  // With ec a failed file query returns false instead of throwing, and the argument is then read
  // as a record.
  if (std::filesystem::is_regular_file(options.analyse, ec)) {
    std::string error;
    const std::optional<std::string> held = RecordOfFile(options.analyse, error);
    if (!held) {
      std::fprintf(err, "morvane-opponent: %s\n", error.c_str());
      return 2;
    }
    record = *held;
  }
  const engine::Analysis::Record read = engine::Analysis::Read(record);
  if (!read.error.empty()) {
    std::fprintf(err, "morvane-opponent: %s\n", read.error.c_str());
    return 2;
  }
  engine::Analysis::Options analysis;
  analysis.exactEmpties = options.exactEmpties;
  analysis.threads = options.threads > 0
                         ? options.threads
                         : engine::BackgroundThreads(std::thread::hardware_concurrency());
  // Run needs a cancel flag; this one is const and stays false, so the analysis is never cancelled
  // from here.
  const std::atomic<bool> cancel{false};
  const auto start = std::chrono::steady_clock::now();
  const auto moves = engine::Analysis::Run(read, analysis, cancel);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fputs(engine::AnalysisLines(*moves).c_str(), out);
  std::fprintf(out, "analysed %zu moves in %.2f s\n", moves->size(), seconds);
  return 0;
}

}  // namespace morvane
