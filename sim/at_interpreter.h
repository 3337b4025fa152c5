// The adapter's command processor: bytes from the computer in, bytes to it out.
// Command lines end at CR; echo, quiet and verbose follow E, Q and V; "AT>D"
// switches to the download frame until its verdict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/adapter_model.h"
#include "sim/download.h"
#include "sim/faults.h"

namespace ta::sim {

class CommandReader;

inline constexpr char kIdentification[] = "KORVIAX-7 ZEL Corporation";

class AtInterpreter {
 public:
  using LineObserver = std::function<void(const std::string& line)>;
  using NoticeObserver = std::function<void(const std::string& notice)>;
  // Milliseconds of a monotonic clock.
  using Clock = std::function<std::int64_t()>;

  explicit AtInterpreter(AdapterModel model = AdapterModel::FactoryDefaults(), Faults faults = {});

  // Takes bytes from the computer and gives what the adapter sends back.
  std::string Feed(std::string_view bytes);

  // The current settings; tests may change them directly.
  AdapterModel& Model() { return model_; }
  const AdapterModel& Model() const { return model_; }
  // What "AT$S" last stored (the non-volatile memory), which "ATZ0" reloads.
  const AdapterModel& Stored() const { return stored_; }

  const Faults& GetFaults() const { return faults_; }
  void SetFaults(const Faults& faults) { faults_ = faults; }
  // Keeps what "AT$S" and an accepted download store (the non-volatile
  // memory) beyond the process; false when it could not ("AT$S" answers
  // ERROR). None keeps it in memory only.
  using StateKeeper = std::function<bool(const AdapterModel& stored)>;
  void SetStateKeeper(StateKeeper keeper) { stateKeeper_ = std::move(keeper); }
  // Given each image received whole. None keeps it in memory only.
  using ImageKeeper = std::function<void(const std::string& image)>;
  void SetImageKeeper(ImageKeeper keeper) { imageKeeper_ = std::move(keeper); }
  // The keepers as files (at_interpreter_files.cpp, apart so that an adapter
  // without files, as in a browser page, links none of their code): the
  // state as JSON (state_file.h), each image as it came; "" keeps it in memory only.
  void SetStateFile(const std::string& path);
  void SetImageFile(const std::string& path);
  // Called with each complete command line, its CR included.
  void SetLineObserver(LineObserver observer) { lineObserver_ = std::move(observer); }
  // Called with what the adapter does on its own, such as abandoning a download.
  void SetNoticeObserver(NoticeObserver observer) { noticeObserver_ = std::move(observer); }
  // The clock that times a download frame (default: the steady clock).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  std::size_t LinesReceived() const { return linesReceived_; }
  // True once a hang-up fault's count has been reached: the line is to go dead
  // as soon as the replies so far have gone out.
  bool HangupDue() const;
  bool InDownload() const { return download_.has_value(); }
  // The image of the last finished download.
  const std::string& LastImage() const { return lastImage_; }
  // Drops an unfinished download frame, so that commands are answered again.
  void AbandonDownload(const std::string& why);
  // The program closed the port: what it left unfinished, a command line or a
  // download frame, goes, so that the next program starts afresh.
  void PortClosed();
  // Abandons a frame of which no byte has come for ten seconds.
  void CheckDownloadIdle();

 private:
  enum class Result { kOk, kError, kConnect, kNone };

  std::string TakeCommandByte(char byte);
  std::string TakeDownloadByte(unsigned char byte);
  std::string Execute(const std::string& line);
  // The commands of one line after "AT"; listings and texts are added to `text`.
  Result RunCommands(std::string_view commands, std::string& text);
  // A command of the settings table ("E", "&D", "$N9=") with its value; none is an error.
  Result RunSetting(std::string_view command, std::optional<std::int64_t> value);
  // The rest of a command after its first character, which `reader` has taken.
  using Runner = Result (AtInterpreter::*)(CommandReader& reader, std::string& text);
  Result RunMode(CommandReader& reader, std::string& text);       // E, Q, V
  Result RunIdentify(CommandReader& reader, std::string& text);   // I
  Result RunReset(CommandReader& reader, std::string& text);      // Z
  Result RunAmpersand(CommandReader& reader, std::string& text);  // &D, &H, &Z
  Result RunBackslash(CommandReader& reader, std::string& text);  // \C, \L, \S
  Result RunDollar(CommandReader& reader, std::string& text);     // $N, $n, $M, $S
  Result RunHash(CommandReader& reader, std::string& text);       // #C, #H, #Z
  Result RunSlash(CommandReader& reader, std::string& text);      // /S
  Result RunDownload(CommandReader& reader, std::string& text);   // >D
  std::string ResultText(Result result) const;
  std::string Disguise(std::string out);

  AdapterModel model_;
  AdapterModel stored_;
  Faults faults_;
  StateKeeper stateKeeper_;
  ImageKeeper imageKeeper_;
  LineObserver lineObserver_;
  NoticeObserver noticeObserver_;
  Clock clock_;
  std::string line_;
  std::size_t linesReceived_ = 0;
  std::size_t downloadBytes_ = 0;  // of the current frame
  std::int64_t frameHeardMs_ = 0;  // when its last byte (or the CONNECT) came
  std::optional<DownloadReceiver> download_;
  std::string lastImage_;
  std::uint32_t noise_ = 0x2545F491;
};

}  // namespace ta::sim
