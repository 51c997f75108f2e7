/*
 * Drives a whole play session as a state machine: reach the menu, find a game, win it, celebrate,
 * come back, and repeat until the list runs out. Step hands each call to the part that serves the
 * current phase, and every phase change goes through Enter, which restarts that phase's clock. The
 * first failure is kept, so later calls return Stuck and where gives that same message. Lines in
 * results_ survive a failure, so games won earlier can still be reported.
 */
#include "app/autoplay/Autoplay.h"

#include <cstdio>

#include "core/catalogue/CharactersContainer.h"
#include "engine/core/Runtime.h"
#include "play/registry/GameRegistry.h"

namespace app {
using namespace engine;

// A game is listed only when its catalogue entry is available, GameRegistry knows its name and a
// scene is registered under it. Without a catalogue the list is empty, which Step turns into a
// failure.
std::vector<std::string> Autoplay::AvailableGames() {
    std::vector<std::string> out;
    auto container = core::CharactersContainer::Load();
    if (!container) return out;
    for (auto& ch : container->data)
        for (auto& g : ch->games)
            if (g && g->IsAvailable() && play::GameRegistry::Find(g->gameName) &&
                SceneRegistry::Find(g->gameName))
                out.push_back(g->gameName);
    return out;
}

Autoplay::Autoplay(Runtime& rt, std::string game)
    : rt_(rt),
      request_(std::move(game)),
      finger_(rt),
      intro_(rt, finger_),
      home_(rt, finger_),
      card_(rt, finger_) {
    // A single request goes in as given, so it may be an identifier; "all" leaves the list empty
    // until the menu is reached.
    if (request_ != "all") games_.push_back(request_);
    started_ = phaseStart_ = rt.time().time;
}

void Autoplay::Enter(Phase p) {
    phase_ = p;
    phaseStart_ = rt_.time().time;
}

double Autoplay::Patience() const {
    switch (phase_) {
        case Phase::ToMenu:
            return kIntroPatience;
        case Phase::Menu:
            // MenuAutoplay starts its own clock when NextGame makes it, and the extra second gives
            // it time to report its own timeout.
            return MenuAutoplay::kPatience + 1;  // the menu part keeps its own
        case Phase::Game:
            return kGamePatience;
        case Phase::Win:
            return kWinPatience;
        case Phase::Back:
            return kBackPatience;
        case Phase::Done:
            return 0;
    }
    return 0;
}

std::string Autoplay::where() const {
    if (!failure_.empty()) return failure_;
    // The list is empty before "all" is resolved, and current_ is past its end after the last
    // game, so the request is named then.
    const std::string game = current_ < games_.size() ? games_[current_] : request_;
    switch (phase_) {
        case Phase::ToMenu:
            return "on the way to the menu, " +
                   (rt_.activeSceneName() == "Intro" ? intro_.where() : home_.where());
        case Phase::Menu:
            return "in the menu on the way to " + game + ", " + (menu_ ? menu_->where() : "");
        case Phase::Game:
            return "in " + game + ", " + (player_ ? player_->where() : "");
        case Phase::Win:
            return "in the celebration of " + game + ", " + (win_ ? win_->where() : "");
        case Phase::Back:
            return "on the way back to the menu from " + game;
        case Phase::Done:
            return "done";
    }
    return "";
}

void Autoplay::NextGame() {
    if (current_ >= games_.size()) {
        Enter(Phase::Done);
        return;
    }
    menu_ = std::make_unique<MenuAutoplay>(rt_, games_[current_]);
    player_.reset();
    win_.reset();
    Enter(Phase::Menu);
}

Autoplay::Status Autoplay::Step() {
    if (phase_ == Phase::Done) return Status::Finished;
    if (!failure_.empty()) return Status::Stuck;
    const double now = rt_.time().time;
    auto stuck = [this](std::string why) {
        failure_ = std::move(why);
        return Status::Stuck;
    };
    // Tested before the ad card, so time spent on a card counts against the phase. With
    // kBackPatience at 20, a way back begun at 100 s fails once the clock is past 120. The message
    // is built while failure_ is still empty, so it describes the phase.
    if (now - phaseStart_ > Patience()) return stuck("stuck " + where());

    // An ad card takes every touch until it is closed.
    if (card_.Step()) return Status::Running;
    const std::string& scene = rt_.activeSceneName();

    switch (phase_) {
        case Phase::ToMenu:
            if (scene == "Intro") intro_.Step();
            if (!home_.Step()) return Status::Running;
            if (request_ == "all") {
                games_ = AvailableGames();
                if (games_.empty()) return stuck("no available game to play");
            }
            NextGame();
            return Status::Running;

        case Phase::Menu:
            switch (menu_->Step()) {
                case MenuAutoplay::Status::Running:
                    return Status::Running;
                case MenuAutoplay::Status::Stuck:
                    return stuck("stuck in the menu on the way to " + games_[current_] + ", " +
                                 menu_->where());
                case MenuAutoplay::Status::Reached:
                    break;
            }
            player_ = play::GameRegistry::PlayerFor(menu_->scene(), rt_, finger_);
            if (!player_) {
                // The menu part still counts: it says so as it always has, but nothing was won.
                results_.push_back("autoplay: reached " + menu_->scene());
                return stuck("reached " + menu_->scene() + ", which it does not know how to play yet");
            }
            gameStart_ = now;
            Enter(Phase::Game);
            return Status::Running;

        case Phase::Game:
            // The list may hold an identifier while the menu part knows the scene's name, so
            // either one counts as still being in the game.
            if (scene != games_[current_] && scene != menu_->scene())
                return stuck("left " + menu_->scene() + " for " + scene + " before winning");
            if (player_->Step() != play::GamePlayer::Status::Won) return Status::Running;
            {
                char line[160];
                std::snprintf(line, sizeof line, "autoplay: %s won in %.1f s", menu_->scene().c_str(),
                              now - gameStart_);
                // Recorded before the celebration, so getting stuck there does not lose the win.
                results_.push_back(line);
            }
            win_ = std::make_unique<WinAutoplay>(rt_, finger_);
            Enter(Phase::Win);
            return Status::Running;

        case Phase::Win:
            if (win_->Step() == WinAutoplay::Status::BackTapped) Enter(Phase::Back);
            return Status::Running;

        case Phase::Back:
            // MenuAutoplay puts its touches on the scripted input itself, without asking finger_,
            // so the finger must be finished before the next menu part starts.
            if (scene != "Menu" || finger_.Busy()) return Status::Running;
            // With two games, the first return makes current_ 1 and goes to the menu again; the
            // second makes it 2, NextGame enters Done and this same call reports Finished.
            ++current_;
            NextGame();
            return phase_ == Phase::Done ? Status::Finished : Status::Running;

        case Phase::Done:
            return Status::Finished;
    }
    return Status::Running;
}

}  // namespace app
