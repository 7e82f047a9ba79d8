#pragma once
// The host activity the app runs inside, as the app sees it: it is told which screen shows, shows rewarded
// videos on request and answers two questions. It reports a fully watched video by posting the message
// "RewardSuccess" to Constant::PostHostMessage, from any thread.
#include <string>

class IHostActivity
{
public:
    virtual ~IHostActivity() = default;

    /// The screen that now shows (1 launcher home, 2 play, 3 death, 4 options, 5 new game or unit picker,
    /// 6 load game or mode choice, 7 pause, 8 rename, 15 reward offer).
    virtual void changeState(int pNum) = 0;
    /// Shows a rewarded video; nothing comes back unless it is watched to the end.
    virtual void openVideo() = 0;
    /// Whether rewarded offers are enabled.
    virtual bool getReward() = 0;
    /// The distribution channel; "overseas" selects English in the launcher.
    virtual std::string getChannel() = 0;
    /// The host's own work on the main thread, once per frame (the desktop stand-in finishes videos here).
    virtual void Update(float /*pUnscaledTime*/) {}
};
