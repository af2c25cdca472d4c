/*
 * Copies a list of files into target directories, one file at a time, and writes single in-memory
 * buffers to disk. ModuleUpdate drives the state machine: Prepareing starts the next file through
 * Dispatch, InTransition watches the counters, End and Error stop the work and return to Idle. For
 * a file, a reader thread queues one record and a pool of writer threads competes for it; a buffer
 * job gets a thread of its own. m_mutex guards the record queue, m_locker the state, result,
 * counters, callbacks and file list. A file job needs SetProperties before StartTransition,
 * because stopping drops the list and the state callback.
 */
#include "assets/ResourcesTransition.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "containers/ArrayAllocator.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/ThreadName.h"

namespace yarv::ResourcesManager {

YARV_REGISTER_TYPE(ResourcesTransition);

namespace fs = std::filesystem;
using FileAccessModule::FileAccessWrappedFunction;
using FileAccessModule::FileStream;
using ByteArrays = InternalModule::ObjectPool::GlobalThreadSafeArrayAllocator<uint8_t>;

// There is no default label, so a compiler can warn about an enumerator without a name; a value
// from outside the enum gets "?".
std::string_view NameOf(ResourcesTransitionState s) {
  switch (s) {
    case ResourcesTransitionState::Error: return "Error";
    case ResourcesTransitionState::Idle: return "Idle";
    case ResourcesTransitionState::Prepareing: return "Prepareing";
    case ResourcesTransitionState::InTransition: return "InTransition";
    case ResourcesTransitionState::End: return "End";
  }
  return "?";
}

std::string_view NameOf(RuningResault r) {
  switch (r) {
    case RuningResault::OK: return "OK";
    case RuningResault::SystemException: return "SystemException";
    case RuningResault::FileNoExists: return "FileNoExists";
    case RuningResault::FileCreateFailed: return "FileCreateFailed";
    case RuningResault::DirectoryNoExists: return "DirectoryNoExists";
    case RuningResault::DirectoryCreateFailed: return "DirectoryCreateFailed";
  }
  return "?";
}

namespace {
// Turns a\b.bin into a/b.bin. BufferWriterThread looks for the last '/' to find the folder, so a
// record's path has to pass through here first.
std::string Slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}
}  // namespace

// ---- FileStreamInfo ----

FileStreamInfo::~FileStreamInfo() {
  // Finalisation only closes the stream.
  if (fileStream) fileStream->Close();
}

// Opens the target only when the record has no stream yet, then writes and flushes. A record with
// neither stream nor buffer counts as written. Failures are logged and returned as false; moving
// the module to Error is left to the caller.
bool FileStreamInfo::Write() {
  YARV_HOTFIX("FileStreamInfo.Write", this);
  if (!fileStream && !buffer) return true;
  // The sum is taken in 64 bits: offset 2147483647 with length 1 gives 2147483648 instead of
  // wrapping to a negative number that would pass the check.
  if (offset < 0 || length < 0 || static_cast<int64_t>(offset) + length > buffer.Length()) {
    LogUtils::LogError("Write " + fullPathName + ": " + std::to_string(length) + " bytes from " + std::to_string(offset) +
                       " lie outside the buffer");
    return false;
  }
  if (!fileStream) {
    std::string error;
    fileStream = FileStream::Open(fullPathName, "wbx", error);  // fails when the file exists
    if (!fileStream) {
      LogUtils::LogError(error);
      return false;
    }
  }
  if (!fileStream->Write(buffer.Data() + offset, length) || !fileStream->Flush()) {
    LogUtils::LogError("Write " + fullPathName + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// Hands the buffer back to the array pool and closes the stream; a second call does nothing. The
// destructor only closes the stream, so whoever finishes with a record has to call this for the
// buffer to be reused.
void FileStreamInfo::Dispose() {
  YARV_HOTFIX_VOID("FileStreamInfo.Dispose", this);
  if (m_disposed) return;
  m_disposed = true;
  if (buffer) ByteArrays::DeAllocate(std::move(buffer), true);
  buffer = nullptr;
  if (fileStream) fileStream->Close();
  fileStream = nullptr;
}

// ---- module ----

ResourcesTransition::~ResourcesTransition() {
  // No worker outlives the component.
  m_stop = true;
  // Destroying a std::thread that is still joinable ends the process through std::terminate, so
  // each one is joined here, even if OnDestroyed never ran.
  if (m_fileReaderThread.joinable()) m_fileReaderThread.join();
  for (auto& t : m_fileWritePool)
    if (t.joinable()) t.join();
  for (auto& t : m_workingThread)
    if (t.joinable()) t.join();
}

void ResourcesTransition::Initialize() {
  YARV_HOTFIX_VOID("ResourcesTransition.Initialize", this);
  onTransitionStateChanged = DefaultStateChanged;
}

int ResourcesTransition::Priority() const {
  YARV_HOTFIX("ResourcesTransition.Priority", this);
  return 0;
}

int ResourcesTransition::ShutDownPriority() const {
  YARV_HOTFIX("ResourcesTransition.ShutDownPriority", this);
  return 0;
}

// Has to stay true: jobs move from state to state only in ModuleUpdate, and a started job would
// otherwise wait in Prepareing.
bool ResourcesTransition::EnableUpdate() const {
  YARV_HOTFIX("ResourcesTransition.EnableUpdate", this);
  return true;
}

void ResourcesTransition::DefaultStateChanged(ResourcesTransitionState from, ResourcesTransitionState to,
                                              RuningResault result) {
  YARV_HOTFIX_VOID("ResourcesTransition.DefaultStateChanged", from, to, result);
  LogUtils::LogFormat("TransitionStateChanged From[{0}] To[{1}], RuningResault[{2}]", std::string(NameOf(from)),
                      std::string(NameOf(to)), std::string(NameOf(result)));
}

// Takes at most one step per call. A list of one file passes through Prepareing, InTransition and
// End in separate updates, with as many InTransition updates as the copy needs.
void ResourcesTransition::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourcesTransition.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  switch (getResourcesTransitionState()) {
    case ResourcesTransitionState::Error: {
      // The workers are joined first, so none of them can change the result and message copied
      // below.
      StopAllProcessing();
      RuningResault result;
      std::string message;
      {
        std::lock_guard<std::recursive_mutex> lock(m_locker);
        result = m_runingResault;
        message = m_runningResaultMessage;
      }
      LogUtils::LogErrorFormat("ResourcesTransition Sopted With Error [{0}]! Error message is : {1}",
                               std::string(NameOf(result)), message);
      SetState(ResourcesTransitionState::Idle);
      break;
    }
    case ResourcesTransitionState::Prepareing: Dispatch(); break;
    case ResourcesTransitionState::InTransition:
      // The last file's completion may be seen as a finished sub-task in one pass and as the
      // end in the next: the count never goes past the number of files.
      if (isEnd()) {
        AddToCounter(m_totalDeltFileCount, 1, m_totalFileMaxCount);
        SetState(ResourcesTransitionState::End);
      } else if (isEndSubTask()) {
        AddToCounter(m_totalDeltFileCount, 1, m_totalFileMaxCount);
        SetState(ResourcesTransitionState::Prepareing);
      }
      break;
    case ResourcesTransitionState::End:
      StopAllProcessing();
      SetState(ResourcesTransitionState::Idle);
      break;
    case ResourcesTransitionState::Idle: break;
  }
}

void ResourcesTransition::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourcesTransition.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void ResourcesTransition::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ResourcesTransition.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void ResourcesTransition::Shutdown() {
  YARV_HOTFIX_VOID("ResourcesTransition.Shutdown", this);
  StopAllProcessing();
  SetState(ResourcesTransitionState::Idle);
}

void ResourcesTransition::OnDestroyed() {
  YARV_HOTFIX_VOID("ResourcesTransition.OnDestroyed", this);
  ResetThreads();
  for (auto& t : m_workingThread)
    if (t.joinable()) t.join();
  m_workingThread.clear();
}

// ---- state, result and counters ----

void ResourcesTransition::SetState(ResourcesTransitionState to) {
  YARV_HOTFIX_VOID("ResourcesTransition.SetState", this, to);
  StateChanged callback;
  ResourcesTransitionState from;
  RuningResault result;
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    from = resourcesTransitionState;
    resourcesTransitionState = to;
    result = m_runingResault;
    // The callback is copied under the lock and called after it is released, so a slow callback
    // does not block other threads and may itself replace the callback.
    callback = onTransitionStateChanged;
  }
  // Runs on the calling thread, which is a worker when a job fails. It also fires when `from` and
  // `to` are equal, as when Shutdown finds the module Idle.
  if (callback) callback(from, to, result);
}

// Stores the result before the state moves, so the state callback receives the new result. OK
// leaves the state alone; any other value moves it to Error, and the next ModuleUpdate then stops
// the job.
void ResourcesTransition::SetRuningResault(RuningResault result, std::string message) {
  YARV_HOTFIX_VOID("ResourcesTransition.SetRuningResault", this, result, message);
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    m_runningResaultMessage = message;
    m_runingResault = result;
  }
  if (result != RuningResault::OK) SetState(ResourcesTransitionState::Error);
  LogUtils::LogFormat("SetRuningResault [{0}] : {1}", std::string(NameOf(result)), message);
}

void ResourcesTransition::SetCounter(int64_t& counter, int64_t value) {
  YARV_HOTFIX_VOID("ResourcesTransition.SetCounter", this, &counter, value);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  counter = value;
  // Progress is reported only while InTransition, so the resets made in Prepareing stay silent.
  // The callback runs with m_locker held, often on a worker thread: it must be short and must not
  // wait for another thread that needs this module.
  if (resourcesTransitionState == ResourcesTransitionState::InTransition && onProgressingChanged)
    onProgressingChanged(m_totalDeltFileCount, m_totalFileMaxCount, m_currentDeltCount, m_currentAccessMaxCount);
}

// Holds the lock over both the read and the store, so two threads cannot lose an addition;
// m_locker has to be recursive because SetCounter takes it again. With a cap of 2, a count of 1
// becomes 2, and a further addition gives min(3, 2) = 2.
void ResourcesTransition::AddToCounter(int64_t& counter, int64_t delta, std::optional<int64_t> cap) {
  YARV_HOTFIX_VOID("ResourcesTransition.AddToCounter", this, &counter, delta, cap);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  int64_t value = counter + delta;
  if (cap) value = std::min(value, *cap);
  SetCounter(counter, value);
}

ResourcesTransitionState ResourcesTransition::getResourcesTransitionState() const {
  YARV_HOTFIX("ResourcesTransition.getResourcesTransitionState", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return resourcesTransitionState;
}

RuningResault ResourcesTransition::runingResault() const {
  YARV_HOTFIX("ResourcesTransition.runingResault", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_runingResault;
}

std::string ResourcesTransition::runningResaultMessage() const {
  YARV_HOTFIX("ResourcesTransition.runningResaultMessage", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_runningResaultMessage;
}

int64_t ResourcesTransition::totalFileMaxCount() const {
  YARV_HOTFIX("ResourcesTransition.totalFileMaxCount", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_totalFileMaxCount;
}

int64_t ResourcesTransition::totalDeltFileCount() const {
  YARV_HOTFIX("ResourcesTransition.totalDeltFileCount", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_totalDeltFileCount;
}

int64_t ResourcesTransition::currentAccessMaxCount() const {
  YARV_HOTFIX("ResourcesTransition.currentAccessMaxCount", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_currentAccessMaxCount;
}

int64_t ResourcesTransition::currentDeltCount() const {
  YARV_HOTFIX("ResourcesTransition.currentDeltCount", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_currentDeltCount;
}

// A missing list counts as finished, and a list with files left does not. With an empty list the
// last file decides: 0 of 1 is still running, 1 of 1 is done, and 0 of 0, when Dispatch found
// nothing to start, is done too.
bool ResourcesTransition::isEnd() const {
  YARV_HOTFIX("ResourcesTransition.isEnd", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  if (!m_transitionFilePair) return true;
  if (!m_transitionFilePair->empty()) return false;
  return m_currentDeltCount >= m_currentAccessMaxCount;
}

// Also true once the whole job is done, which is why ModuleUpdate asks isEnd first.
bool ResourcesTransition::isEndSubTask() const {
  YARV_HOTFIX("ResourcesTransition.isEndSubTask", this);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  return m_currentDeltCount >= m_currentAccessMaxCount;
}

// ---- jobs ----

void ResourcesTransition::SetProperties(bool doDecompress, const std::optional<TransitionPairs>& transitionPairs,
                                        StateChanged stateChanged, ProgressingChanged progressingChanged) {
  YARV_HOTFIX_VOID("ResourcesTransition.SetProperties", this, doDecompress, transitionPairs, stateChanged,
                   progressingChanged);
  // Joins the workers of an earlier job before its list and callbacks are replaced. The reader
  // does not look at m_stop, so this can block until it has finished its file.
  ResetThreads();
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    // The default callback is installed before the move to Idle, so neither the old nor the new
    // caller is told of this reset.
    onTransitionStateChanged = DefaultStateChanged;
  }
  SetState(ResourcesTransitionState::Idle);
  std::lock_guard<std::recursive_mutex> lock(m_locker);
  m_doUncompress = doDecompress;
  m_transitionFilePair.emplace();
  // Without a list the job is empty, and the two total counters keep their values.
  if (transitionPairs) {
    SetCounter(m_totalDeltFileCount, 0);
    SetCounter(m_totalFileMaxCount, static_cast<int64_t>(transitionPairs->size()));
    for (const auto& pair : *transitionPairs) m_transitionFilePair->push_back(pair);
  }
  onTransitionStateChanged = stateChanged ? std::move(stateChanged) : StateChanged(DefaultStateChanged);
  onProgressingChanged = std::move(progressingChanged);
}

// Only marks the job as ready; the threads start in the next ModuleUpdate. Stopping drops the
// list, so each file job needs its own SetProperties call, otherwise this run goes to End without
// copying anything.
void ResourcesTransition::StartTransition() {
  YARV_HOTFIX_VOID("ResourcesTransition.StartTransition", this);
  SetState(ResourcesTransitionState::Prepareing);
}

// Queues one record and starts a thread for it at once, without waiting for ModuleUpdate. The
// bytes are copied before the return, so the caller may release srcBuffer right afterwards.
void ResourcesTransition::StartTransition(bool doDecompress, std::span<const uint8_t> srcBuffer, int32_t offset,
                                          int32_t length, const std::string& filePath, EndCallback end) {
  YARV_HOTFIX_VOID("ResourcesTransition.StartTransition_Buffer", this, doDecompress, offset, length, filePath, end);
  auto record = std::make_shared<FileStreamInfo>();
  record->fullPathName = Slashes(filePath);
  record->doDecompress = doDecompress;
  // The negative checks come first, so the casts to size_t cannot turn -1 into a huge number. For
  // a buffer of 10 bytes, offset 4 with length 6 is accepted and length 7 is refused.
  if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > srcBuffer.size()) {
    LogUtils::LogError("StartTransition " + filePath + ": " + std::to_string(length) + " bytes from " +
                       std::to_string(offset) + " lie outside the buffer");
  } else if (!srcBuffer.empty()) {
    // The record keeps its own copy of the bytes, in a pooled array.
    record->buffer = ByteArrays::Allocate(static_cast<int32_t>(srcBuffer.size()), true);
    std::copy(srcBuffer.begin(), srcBuffer.end(), record->buffer.Data());
    record->offset = offset;
    record->length = length;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A refused or empty buffer is queued as well, as a record without bytes, so the thread still
    // has something to hand to `end`.
    m_fileStreamInfoQueue.push_back(std::move(record));
  }
  engine::NameThread(m_workingThread.emplace_back(&ResourcesTransition::BufferWriterThread, this, std::move(end)),
                     "res-buffer");
  // With no files listed, the following updates go through InTransition to End, and the stop after
  // End joins this thread.
  SetState(ResourcesTransitionState::Prepareing);
}

// Holds back the record queue: while the token is held, the reader cannot open a target and no
// thread can take a record, though a write already under way goes on. The mutex is not recursive,
// so the holder must not start a buffer job or stop the module.
void ResourcesTransition::GetAccessFileToken() {
  YARV_HOTFIX_VOID("ResourcesTransition.GetAccessFileToken", this);
  m_mutex.lock();
}

// Must be called by the thread that took the token, since a std::mutex may be unlocked only by its
// owner.
void ResourcesTransition::ReleaseAccessFileToken() {
  YARV_HOTFIX_VOID("ResourcesTransition.ReleaseAccessFileToken", this);
  m_mutex.unlock();
}

// Starts the next file of the list. It runs once per file, plus once more when the last completion
// was seen as a finished sub-task.
void ResourcesTransition::Dispatch() {
  YARV_HOTFIX_VOID("ResourcesTransition.Dispatch", this);
  // Assigning to a std::thread that is still joinable ends the process, so the previous file's
  // threads have to be joined before the members are reused.
  ResetThreads();
  SetCounter(m_currentAccessMaxCount, 0);
  SetCounter(m_currentDeltCount, 0);
  std::optional<std::pair<std::string, std::string>> pair;
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    if (m_transitionFilePair && !m_transitionFilePair->empty()) {
      pair = m_transitionFilePair->front();
      m_transitionFilePair->pop_front();
    }
  }
  // The state moves first, so that a worker's failure is never overwritten.
  SetState(ResourcesTransitionState::InTransition);
  // With nothing to start the counters stay at 0 of 0, which isEnd reads as finished in the next
  // update. Buffer jobs and empty lists end this way.
  if (!pair) return;
  // Must be set before the writers start: at 0 of 0 isEndSubTask is true and they would leave
  // their loop at once.
  SetCounter(m_currentAccessMaxCount, 1);
  m_currentProcessingFileFullName = pair->first;
  m_targetTransitionDirectory = pair->second;
  // The thread gets its own copies of both paths and of the flag, so it does not read the members
  // that a later job overwrites.
  m_fileReaderThread = std::thread(&ResourcesTransition::ReaderThread, this, pair->first, pair->second, m_doUncompress);
  engine::NameThread(m_fileReaderThread, "res-reader");
  for (auto& t : m_fileWritePool) {
    t = std::thread(&ResourcesTransition::WriterThread, this);
    engine::NameThread(t, "res-writer");
  }
}

// True when the directory exists or could be made. On failure it has already set the result and
// moved the module to Error, so callers just return.
bool ResourcesTransition::DirectoryExists(const std::string& dir, bool create) {
  YARV_HOTFIX("ResourcesTransition.DirectoryExists", this, dir, create);
  std::error_code ec;
  if (fs::exists(dir, ec) || fs::exists(Slashes(dir), ec)) return true;
  if (!create) {
    SetRuningResault(RuningResault::DirectoryNoExists, Format("Directory No Exists : {0}", dir));
    return false;
  }
  fs::create_directories(Slashes(dir), ec);
  // Existence decides rather than the return value of create_directories, which is false when
  // another thread made the directory first.
  if (fs::exists(Slashes(dir))) return true;
  SetRuningResault(RuningResault::DirectoryCreateFailed,
                   Format("Directory No Exists : {0}, Create Failed : {1}", dir, ec ? ec.message() : std::string("unknown")));
  return false;
}

// Reads one source and queues it as a single record for the writers. Each early return has set a
// failing result, which is what lets ModuleUpdate end the job; a silent return would leave the
// count at 0 of 1 and the writers spinning.
void ResourcesTransition::ReaderThread(std::string source, std::string targetFolder, bool doDecompress) {
  YARV_HOTFIX_VOID("ResourcesTransition.ReaderThread", this, source, targetFolder, doDecompress);
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    SetRuningResault(RuningResault::FileNoExists, Format("File No Exists : {0}", source));
    return;
  }
  SetRuningResault(RuningResault::OK, Format("File Exists : {0}", source));
  std::string error;
  auto reader = FileStream::Open(source, "rb", error);
  if (!reader) {
    SetRuningResault(RuningResault::SystemException, error);
    return;
  }
  if (doDecompress) {
    // No decompression format is defined: refuse the job instead of leaving it waiting.
    reader->Rewind();
    SetRuningResault(RuningResault::SystemException, Format("Decompression is not supported : {0}", source));
    return;
  }
  if (!DirectoryExists(targetFolder, true)) return;
  // Only the file name is kept: in/x/a.bin with target out becomes out/a.bin. Sources that share a
  // name share a target, and "wb" truncates what an earlier one wrote there.
  const std::string target = Slashes((fs::path(targetFolder) / fs::path(source).filename()).string());
  // Dispatch has already set this to 1; setting it again reports 0 of 1 to the progress callback.
  SetCounter(m_currentAccessMaxCount, 1);
  {
    // Held until the record is queued, so writers wait meanwhile. Callbacks fired inside this
    // block run with m_mutex held and must not call GetAccessFileToken, which would lock it a
    // second time on the same thread.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto writer = FileStream::Open(target, "wb", error);
    if (!writer) {
      SetRuningResault(RuningResault::FileCreateFailed, error);
    } else {
      const int64_t length = reader->Length();
      if (length == 0) {
        // An empty source is copied as an empty file.
        writer->Close();
        // No record is queued for an empty file, so the reader itself completes the count; 1 of 1
        // also lets the writers leave their loop.
        SetCounter(m_currentDeltCount, 1);
        SetRuningResault(RuningResault::OK, Format("Read File Successed : {0}", source));
      } else {
        auto info = std::make_shared<FileStreamInfo>();
        // The length test keeps a negative length away from the read; it then takes the failure
        // branch.
        if (length >= 1 && FileAccessWrappedFunction::GetFileStreamInfo(info, target, reader, writer, length)) {
          m_fileStreamInfoQueue.push_back(std::move(info));
          SetRuningResault(RuningResault::OK, Format("Read File Successed : {0}", source));
        } else {
          info->Dispose();
          SetRuningResault(RuningResault::SystemException, Format("Read File Failed : {0}", source));
        }
      }
    }
  }
  std::this_thread::yield();
  reader->Close();
}

// Body of each pool thread. A file yields one record, so one writer gets it while the others poll
// the empty queue until the count is complete or ResetThreads sets m_stop.
void ResourcesTransition::WriterThread() {
  YARV_HOTFIX_VOID("ResourcesTransition.WriterThread", this);
  while (!m_stop && !isEndSubTask()) {
    std::shared_ptr<FileStreamInfo> record;
    {
      // The lock covers only the removal; the write itself runs outside it, so the queue stays
      // usable during slow disk access.
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_fileStreamInfoQueue.empty()) {
        record = std::move(m_fileStreamInfoQueue.front());
        m_fileStreamInfoQueue.pop_front();
      }
    }
    if (record) {
      if (record->Write()) {
        SetRuningResault(RuningResault::OK, Format("Write File Successed : {0}", record->fullPathName));
        // Counted only after Write has flushed, because ModuleUpdate may move on as soon as it
        // sees 1 of 1. After a failure the count stays at 0, and the loop runs until the Error
        // step stops it.
        AddToCounter(m_currentDeltCount, 1, currentAccessMaxCount());
      } else {
        // A failed write is a failed job, not a success.
        SetRuningResault(RuningResault::SystemException, Format("Write File Failed : {0}", record->fullPathName));
      }
      // This may run after the count is complete, but the next file and the return to Idle both
      // wait for this thread to be joined.
      record->Dispose();
    }
    std::this_thread::yield();
  }
}

// Body of a buffer job's thread. It takes whichever record is at the front and calls `end` on this
// thread, so `end` must not touch data that belongs to the main thread without its own locking.
void ResourcesTransition::BufferWriterThread(EndCallback end) {
  YARV_HOTFIX_VOID("ResourcesTransition.BufferWriterThread", this, end);
  std::shared_ptr<FileStreamInfo> record;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_fileStreamInfoQueue.empty()) {
      record = std::move(m_fileStreamInfoQueue.front());
      m_fileStreamInfoQueue.pop_front();
    }
  }
  if (record && record->buffer && !record->doDecompress) {
    const std::string& path = record->fullPathName;
    const auto slash = path.rfind('/');
    // out/a.bin gives the folder out. A bare a.bin, or /a.bin in the root, gives an empty one, and
    // the directory check is skipped.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (folder.empty() || DirectoryExists(folder, true))
      FileAccessWrappedFunction::WriteBytesToFile(
          path, std::span<const uint8_t>(record->buffer.Data() + record->offset, static_cast<size_t>(record->length)),
          record->length);
  }
  // Called even when nothing was written, and with null when the queue was empty, so the callback
  // has to check the record.
  if (end) end(record);
}

// Stops and joins the reader and the writers, but not the buffer threads. It must not be called
// from one of those workers, for instance inside a state callback for Error, because a thread
// cannot join itself.
void ResourcesTransition::ResetThreads() {
  YARV_HOTFIX_VOID("ResourcesTransition.ResetThreads", this);
  m_stop = true;
  if (m_fileReaderThread.joinable()) m_fileReaderThread.join();
  for (auto& t : m_fileWritePool)
    if (t.joinable()) t.join();
  // Cleared only after the joins; left true, it would make the next writers leave at their first
  // check.
  m_stop = false;
}

// When Shutdown interrupts a running copy, the state is still InTransition and each of these steps
// reaches the progress callback.
void ResourcesTransition::ResetCounters() {
  YARV_HOTFIX_VOID("ResourcesTransition.ResetCounters", this);
  SetCounter(m_totalFileMaxCount, 0);
  SetCounter(m_totalDeltFileCount, 0);
  SetCounter(m_currentAccessMaxCount, 0);
  SetCounter(m_currentDeltCount, 0);
}

// Shared by the End and Error steps and by Shutdown. The threads are joined before the queue is
// emptied, so no worker can add or take a record afterwards. It leaves the state and the last
// result as they are; the callers set Idle themselves.
void ResourcesTransition::StopAllProcessing() {
  YARV_HOTFIX_VOID("ResourcesTransition.StopAllProcessing", this);
  engine::Engine::Current().Routines().StopAll(this);
  ResetThreads();
  ResetCounters();
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    // The caller's callback has been told of End or Error by now; the move to Idle that follows
    // goes to the default one.
    onTransitionStateChanged = DefaultStateChanged;
  }
  LogUtils::Log("ResourcesTransition FileWritePool Reseted");
  LogUtils::Log("ResourcesTransition FileReaderThread Reseted");
  // Waits for each buffer thread including its `end` callback, so a callback that waits for the
  // thread running this would block both.
  for (auto& t : m_workingThread)
    if (t.joinable()) t.join();
  m_workingThread.clear();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Records that no writer took still hold pooled buffers, so they are disposed before the queue
    // is cleared.
    for (auto& record : m_fileStreamInfoQueue) record->Dispose();
    m_fileStreamInfoQueue.clear();
  }
  LogUtils::Log("ResourcesTransition fileStreamInfoQueue Reseted");
  // Comes after the disposals, so the buffers they just gave back are released too.
  ByteArrays::ReleaseAllFreeBuffer();
  {
    std::lock_guard<std::recursive_mutex> lock(m_locker);
    // No list at all reads as finished in isEnd.
    m_transitionFilePair.reset();
  }
  LogUtils::Log("ResourcesTransition Stoped");
}

}  // namespace yarv::ResourcesManager
