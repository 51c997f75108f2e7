/*
 * Runs two starts against one notification file and reads the file back, then checks the day
 * arithmetic by itself. Clock, service, texts and language are static and set by hand; the service
 * and the clock are put back at the end. The texts begin with e or s, so one letter tells the
 * language of a randomly chosen message.
 */
#include "core/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/localization/LanguageManager.h"
#include "engine/testing/TestScene.h"

using core::LanguageManager;
using core::NotificationManager;

namespace {

TEST(NotificationTest, EveryStartLeavesExactly19RemindersRelativeToThatStartInItsLanguage) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "notifications.json";
    LanguageManager::LoadTranslations(R"({
        "notification_title": {"en": "Time to play!", "es": "¡A jugar!"},
        "notification_channel": {"en": "Reminders", "es": "Recordatorios"},
        "notification_1": {"en": "e1", "es": "s1"}, "notification_2": {"en": "e2", "es": "s2"},
        "notification_3": {"en": "e3", "es": "s3"}, "notification_4": {"en": "e4", "es": "s4"},
        "notification_5": {"en": "e5", "es": "s5"}, "notification_6": {"en": "e6", "es": "s6"},
        "notification_7": {"en": "e7", "es": "s7"}, "notification_8": {"en": "e8", "es": "s8"},
        "notification_9": {"en": "e9", "es": "s9"}, "notification_10": {"en": "e10", "es": "s10"}
    })");
    std::time_t clock = 1'800'000'000;  // some afternoon
    // Refers to a local variable, so the manager sees later changes to it, and the function must
    // be replaced before the test returns.
    NotificationManager::now = [&] { return clock; };

    LanguageManager::SetLanguageIndex(0);
    NotificationManager::SetService(std::make_shared<services::FileNotificationService>(file));
    NotificationManager::StartManager();
    // The shift of 10800 seconds gives reminders of the second start other fire times than those
    // of the first.
    clock += 3 * 3600;  // a second start the same day, now in Spanish
    LanguageManager::SetLanguageIndex(1);
    // A new service object on the same file stands for a new process.
    NotificationManager::SetService(std::make_shared<services::FileNotificationService>(file));
    NotificationManager::StartManager();

    // Read back what a later start would find in the file.
    services::FileNotificationService reread(file);
    const auto& all = reread.scheduled();
    // If the first start's reminders had stayed, there would be 19 + 19 = 38.
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front().fireTime, NotificationManager::AddDays(clock, 1));
    EXPECT_EQ(all.back().fireTime, NotificationManager::AddDays(clock, 150));
    std::set<std::string> texts;
    for (size_t i = 0; i < all.size(); ++i) {
        // The file keeps the order of daysToNotify: index 0 is 1 day ahead, index 18 is 150.
        EXPECT_EQ(all[i].fireTime, NotificationManager::AddDays(clock, NotificationManager::daysToNotify[i]));
        EXPECT_EQ(all[i].title, "¡A jugar!");
        EXPECT_EQ(all[i].channel, "channel_id");
        EXPECT_EQ(all[i].smallIcon, "small_icon");
        EXPECT_EQ(all[i].largeIcon, "large_icon");
        EXPECT_EQ(all[i].text.front(), 's');
        texts.insert(all[i].text);
    }
    // The draws are random, so the bound is loose; it only rules out a choice stuck on a few
    // texts.
    EXPECT_GT(texts.size(), 3u);  // chosen at random among the ten
    NotificationManager::SetService(nullptr);
    NotificationManager::now = [] { return std::time(nullptr); };
}

TEST(NotificationTest, AddingDaysKeepsTheLocalTimeOfDay) {
    const std::time_t t = 1'800'000'000;
    std::tm a{}, b{};
    localtime_r(&t, &a);
    const std::time_t later = NotificationManager::AddDays(t, 150);
    localtime_r(&later, &b);
    EXPECT_EQ(a.tm_hour, b.tm_hour);
    EXPECT_EQ(a.tm_min, b.tm_min);
    // A daylight-saving change in between shifts the difference by an hour, about 0.042 of a day,
    // which the margin of 0.05 allows.
    EXPECT_NEAR(static_cast<double>(later - t) / 86400.0, 150.0, 0.05);
}

}  // namespace
