#include "core/settings/GlobalManager.h"

#include "core/ads/AdManager.h"
#include "core/cloud/CloudManager.h"
#include "core/cloud/CloudServices.h"
#include "core/localization/LanguageManager.h"
#include "core/notifications/NotificationManager.h"
#include "core/settings/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"

namespace core {
using engine::Log;

void GlobalManager::StartManager() {
    if (started_) {
        Log::Warning("the application's managers are already started; start-up is not run again");
        return;
    }
    started_ = true;
    Log::Info("{}", kStartLine);
    DataManager::StartManager();
    // The ad network: initialised, and the first interstitial requested.
    AdManager::StartManager();
    CloudManager::StartManager();
    LanguageManager::StartManager();
    // After the language, because the reminders carry translated texts.
    NotificationManager::StartManager();
    Log::Info("{}", kEndLine);
}

void GlobalManager::AddStartupHook(engine::Runtime& rt) {
    rt.AddRunOnLoadHook([] { GlobalManager::StartManager(); });
}

void GlobalManager::Reset() {
    actualGame.reset();
    characterData.clear();
    started_ = false;
}

namespace {
// The program's set-up: where the remote configuration comes from, and the start-up hook.
const bool registered =
    (engine::RuntimeSetup::Register("application start-up", 100,
                                    [](engine::Runtime& rt, const engine::ProgramContext& ctx) {
                                        if (!ctx.remoteConfig.empty())
                                            rt.Service<CloudServices>().settings.remoteConfigFile =
                                                ctx.remoteConfig;
                                        GlobalManager::AddStartupHook(rt);
                                    }),
     true);
}  // namespace

}  // namespace core
