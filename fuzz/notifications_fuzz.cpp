// notifications.json, the schedule kept between runs, from any bytes: a file that cannot be read
// starts an empty schedule with one line, entries of the wrong shape are left out, and the next
// change writes a whole file that the next start reads back the same.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "services/notifications/NotificationService.h"

using namespace services;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    const fs::path file = fuzz::Scratch() / "notifications.json";
    fuzz::WriteBytes(file, data, size);
    const auto parsed = nlohmann::json::parse(data, data + size, nullptr, false);

    fuzz::LogCount log;
    size_t kept = 0;
    {
        FileNotificationService service(file);
        kept = service.scheduled().size();
        if (parsed.is_discarded() || !parsed.is_object()) {
            FUZZ_REQUIRE(kept == 0 && log.lines() == 1, "a broken file kept %zu, %zu lines", kept,
                         log.lines());
        } else {
            const auto list = parsed.find("scheduled");
            FUZZ_REQUIRE(kept <= (list != parsed.end() && list->is_array() ? list->size() : 0u),
                         "more reminders than the file lists");
            FUZZ_REQUIRE(log.lines() <= 1, "%zu log lines for one file", log.lines());
        }
        // A start cancels and reschedules, as NotificationManager does.
        service.RegisterChannel({"fuzz", "Fuzz", "fuzzing", 3});
        service.CancelAll();
        LocalNotification n;
        n.title = "title";
        n.text = "text";
        n.channel = "fuzz";
        n.fireTime = static_cast<std::time_t>(size) * 3600;
        service.Schedule(n);
    }
    const auto back = nlohmann::json::parse(fuzz::ReadAll(file), nullptr, false);
    FUZZ_REQUIRE(!back.is_discarded() && back.is_object(), "the rewritten schedule is not a whole object");
    FileNotificationService again(file);
    FUZZ_REQUIRE(again.scheduled().size() == 1 &&
                     again.scheduled()[0].fireTime == static_cast<std::time_t>(size) * 3600,
                 "the rewritten schedule reads back differently");
    return 0;
}
