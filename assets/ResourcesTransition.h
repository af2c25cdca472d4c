#pragma once
// The resource transition worker: copies files into target folders on worker threads (one
// reader and five writers per file, one file at a time) and writes callers' buffers to files on
// threads of their own, reporting its state and progress through callbacks. The main thread
// runs its state machine in the module pass:
//   Idle -> (StartTransition) Prepareing -> InTransition -> Prepareing for the next pair ...
//   -> End -> Idle; a failed result moves to Error, whose next pass stops everything -> Idle.
// The callbacks run on the thread that caused the change (workers included).

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "assets/FileAccess.h"
#include "containers/Array.h"
#include "frame/Singleton.h"

namespace yarv::ResourcesManager {

enum class ResourcesTransitionState { Error = 0, Idle = 1, Prepareing = 2, InTransition = 3, End = 4 };
enum class RuningResault { OK = 0, SystemException = 1, FileNoExists = 2, FileCreateFailed = 3, DirectoryNoExists = 4,
                           DirectoryCreateFailed = 5 };

std::string_view NameOf(ResourcesTransitionState s);
std::string_view NameOf(RuningResault r);

// One file's bytes on their way to the target.
class FileStreamInfo {
 public:
  ~FileStreamInfo();
  // Writes `length` bytes of the buffer from `offset` to the stream (creating the target, which
  // must not exist yet, when there is no stream) and flushes; false (logged) on a failure.
  bool Write();
  // Hands the buffer back to the shared pool and closes the stream (once).
  void Dispose();

  std::string fullPathName;
  Array<uint8_t> buffer;
  int32_t offset = 0;
  int32_t length = 0;
  bool doDecompress = false;
  std::shared_ptr<FileAccessModule::FileStream> fileStream;
  bool m_disposed = false;
};

class ResourcesTransition : public SingletonComponent<ResourcesTransition> {
 public:
  static constexpr std::string_view kTypeName = "ResourcesManager.ResourcesTransition";
  static constexpr int threadCount = 5;
  using FileStreamInfo = ResourcesManager::FileStreamInfo;

  using StateChanged = std::function<void(ResourcesTransitionState from, ResourcesTransitionState to, RuningResault result)>;
  using ProgressingChanged =
      std::function<void(int64_t totalDone, int64_t totalCount, int64_t currentDone, int64_t currentCount)>;
  using EndCallback = std::function<void(std::shared_ptr<FileStreamInfo>)>;
  // Source full path and target folder, in the order given.
  using TransitionPairs = std::vector<std::pair<std::string, std::string>>;

  ~ResourcesTransition() override;

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Resets the worker and sets up a copy job. Decompression has no format: a job that asks for
  // it ends in Error instead of waiting for good.
  void SetProperties(bool doDecompress, const std::optional<TransitionPairs>& transitionPairs, StateChanged stateChanged,
                     ProgressingChanged progressingChanged);
  void StartTransition();
  // Writes `length` bytes of the buffer from `offset` to `filePath` on a thread of its own, then
  // calls `end` (on that thread) with the record.
  void StartTransition(bool doDecompress, std::span<const uint8_t> srcBuffer, int32_t offset, int32_t length,
                       const std::string& filePath, EndCallback end);
  void GetAccessFileToken();
  void ReleaseAccessFileToken();

  ResourcesTransitionState getResourcesTransitionState() const;
  RuningResault runingResault() const;
  std::string runningResaultMessage() const;
  int64_t totalFileMaxCount() const;
  int64_t totalDeltFileCount() const;
  int64_t currentAccessMaxCount() const;
  int64_t currentDeltCount() const;
  bool isEnd() const;
  bool isEndSubTask() const;

 protected:
  void OnDestroyed() override;

 private:
  void SetState(ResourcesTransitionState to);
  void SetRuningResault(RuningResault result, std::string message);
  void SetCounter(int64_t& counter, int64_t value);
  void AddToCounter(int64_t& counter, int64_t delta, std::optional<int64_t> cap = std::nullopt);
  void Dispatch();
  void ReaderThread(std::string source, std::string targetFolder, bool doDecompress);
  void WriterThread();
  void BufferWriterThread(EndCallback end);
  bool DirectoryExists(const std::string& dir, bool create);
  void ResetThreads();
  void ResetCounters();
  void StopAllProcessing();
  static void DefaultStateChanged(ResourcesTransitionState from, ResourcesTransitionState to, RuningResault result);

  StateChanged onTransitionStateChanged;
  ProgressingChanged onProgressingChanged;
  ResourcesTransitionState resourcesTransitionState = ResourcesTransitionState::Idle;
  RuningResault m_runingResault = RuningResault::OK;
  std::string m_runningResaultMessage;
  bool m_doUncompress = false;

  mutable std::recursive_mutex m_locker;  // the counters, the state and the result
  std::mutex m_mutex;                     // the record queue and the opening of targets
  std::thread m_fileReaderThread;
  std::array<std::thread, threadCount> m_fileWritePool;
  std::vector<std::thread> m_workingThread;
  std::atomic<bool> m_stop{false};

  std::optional<std::deque<std::pair<std::string, std::string>>> m_transitionFilePair;
  std::string m_currentProcessingFileFullName;
  std::string m_targetTransitionDirectory;
  std::deque<std::shared_ptr<FileStreamInfo>> m_fileStreamInfoQueue;

  int64_t m_totalFileMaxCount = 0;
  int64_t m_totalDeltFileCount = 0;
  int64_t m_currentAccessMaxCount = 0;
  int64_t m_currentDeltCount = 0;
};

}  // namespace yarv::ResourcesManager
