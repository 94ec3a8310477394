#pragma once

namespace Platform::UI {

// The host's means of keeping the display on. Acquire and Release come in pairs; the display stays on
// while any acquisition is outstanding. UI thread only.
class DisplayKeeper {
public:
    virtual ~DisplayKeeper() = default;
    virtual void Acquire() = 0;
    virtual void Release() = 0;
};

} // namespace Platform::UI
