#pragma once

// What the console keeps about the session recorder in its settings.

namespace vepe {

class RecordingSettings
{
public:
    // Every session is recorded from the moment a controller is connected.
    bool everySession() const;
    void setEverySession(bool on);
};

} // namespace vepe
