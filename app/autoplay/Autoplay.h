#pragma once
// `--autoplay GAME|all`: the whole way a child goes, one part after another: the intro (or, from
// wherever a storm left the program, the way back to a calm menu: HomeAutoplay), the menu
// (MenuAutoplay), the game (its GamePlayer) until it is won, a balloon and the back button
// (WinAutoplay), and the ad card whenever one shows (AdCardAutoplay). It reads the scenes' state
// to decide where to touch and touches only through the scripted pointer.
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AdCardAutoplay.h"
#include "app/autoplay/HomeAutoplay.h"
#include "app/autoplay/IntroAutoplay.h"
#include "app/autoplay/MenuAutoplay.h"
#include "app/autoplay/WinAutoplay.h"
#include "play/autoplay/Finger.h"
#include "play/autoplay/GamePlayer.h"

namespace app {

class Autoplay {
  public:
    enum class Status { Running, Finished, Stuck };
    enum class Phase { ToMenu, Menu, Game, Win, Back, Done };

    // How long each part may take, in play seconds, before it counts as stuck.
    static constexpr double kIntroPatience = 60;
    static constexpr double kGamePatience = 240;
    static constexpr double kWinPatience = 40;
    static constexpr double kBackPatience = 20;

    // `game` is a game's identifier or scene name, or "all" (every available game in turn, in the
    // carousel's order, decided once the menu is up and the remote table has had its say).
    Autoplay(engine::Runtime& rt, std::string game);
    Status Step();

    Phase phase() const { return phase_; }
    double started() const { return started_; }  // play time it was made at
    std::string where() const;
    // One line per game won: "autoplay: <scene> won in <S> s".
    const std::vector<std::string>& results() const { return results_; }
    const std::vector<std::string>& games() const { return games_; }

    // Every available game on the game registry, in carousel order.
    static std::vector<std::string> AvailableGames();

  private:
    void Enter(Phase p);
    void NextGame();
    double Patience() const;

    engine::Runtime& rt_;
    std::string request_;
    std::vector<std::string> games_;
    size_t current_ = 0;
    Phase phase_ = Phase::ToMenu;
    double started_ = 0, phaseStart_ = 0, gameStart_ = 0;
    Finger finger_;
    IntroAutoplay intro_;
    HomeAutoplay home_;
    AdCardAutoplay card_;
    std::unique_ptr<MenuAutoplay> menu_;
    std::unique_ptr<play::GamePlayer> player_;
    std::unique_ptr<WinAutoplay> win_;
    std::vector<std::string> results_;
    std::string failure_;
};

}  // namespace app
