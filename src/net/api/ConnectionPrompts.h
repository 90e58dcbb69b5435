#pragma once

#include <functional>
#include <string>

/// What the requests ask of the screens and the device above them: the system's waiting sign, a dialog, the store's
/// page, the user agent and the count of sign-ups. The requests only call these; the shared overlays fill the screens'
/// part when they are made, the session the device's part when it starts. One left empty shows, sends or counts
/// nothing.
struct ConnectionPrompts
{
    using Callback = std::function<void()>;

    /// A dialog: with `cancelable` false only its OK button shows.
    struct Dialog
    {
        std::string Message;
        std::string Ok = "OK";
        std::string Cancel;
        bool Cancelable = false;
        Callback OnOk;
        Callback OnCancel;
        std::string Title;
    };

    /// Whether the system's waiting sign shows.
    static inline std::function<bool()> IsWaiting;
    static inline Callback StartWaiting;
    /// Hides the waiting sign after its own fade, or at once.
    static inline std::function<void(bool atOnce)> EndWaiting;
    static inline std::function<void(const Dialog&)> ShowDialog;
    /// Closes every overlay, for a fresh start.
    static inline Callback CloseOverlays;
    static inline Callback OpenStore;
    static inline std::function<std::string()> UserAgent;
    /// A player has finished the sign-up after the tutorial.
    static inline Callback OnSignedUp;
};
