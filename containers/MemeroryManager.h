#pragma once
// The shared end-of-frame wait object, and BufferHandler: a holder of a byte buffer that records
// how much of it is in use. The buffer is "pinned" while held; the pin has no effect here (the
// array never moves) and only tracks the holding.

#include <cstdint>
#include <utility>

#include "containers/Array.h"
#include "engine/Routine.h"

namespace yarv::InternalModule {

class MemeroryManager {
 public:
  // The one wait-until-end-of-frame instruction that routines share.
  static const engine::WaitForEndOfFrame& waitFrame() {
    static const engine::WaitForEndOfFrame _waitFrame{};
    return _waitFrame;
  }

  class BufferHandler {
   public:
    // Holds the buffer; length -1 means the buffer's whole length.
    explicit BufferHandler(Array<uint8_t> buffer = {}, int32_t length = -1) { Take(std::move(buffer), length); }
    virtual ~BufferHandler() { Dispose(false); }
    BufferHandler(const BufferHandler&) = delete;
    BufferHandler& operator=(const BufferHandler&) = delete;

    const Array<uint8_t>& buffer() const { return _buffer; }
    Array<uint8_t>& buffer() { return _buffer; }
    int32_t capacity() const { return _buffer ? _buffer.Length() : 0; }
    virtual int32_t Count() const { return _length; }
    virtual int32_t Length() const { return _length; }
    bool IsPinned() const { return gch; }

    // Lets go of the current buffer and holds a new one.
    BufferHandler& Reset(Array<uint8_t> buffer, int32_t length = -1) {
      Dispose(true);
      _isDisposed = false;
      Take(std::move(buffer), length);
      return *this;
    }
    virtual void Dispose() { Dispose(true); }

    operator const Array<uint8_t>&() const { return _buffer; }

   protected:
    // Once: forgets the buffer (when disposing), releases the pin, length 0; then marks disposed.
    virtual void Dispose(bool disposing) {
      if (!_isDisposed) {
        if (disposing) _buffer = nullptr;
        gch = false;
        _length = 0;
      }
      _isDisposed = true;
    }

   private:
    void Take(Array<uint8_t> buffer, int32_t length) {
      _buffer = std::move(buffer);
      _length = length == -1 ? (_buffer ? _buffer.Length() : 0) : length;
      gch = static_cast<bool>(_buffer);
    }

    Array<uint8_t> _buffer;
    int32_t _length = 0;
    bool gch = false;  // the pin
    bool _isDisposed = false;
  };
};

}  // namespace yarv::InternalModule
