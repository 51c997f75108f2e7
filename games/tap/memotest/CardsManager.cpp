/*
 * Runs a game from layout to win. OnFirstFrame fixes the level, places and deals the cards, and
 * StartGame shows them over time; from then on the cards drive it, calling CheckCards as their
 * turns end. _cardsUsables shrinks with each match and wins when empty, while used_ keeps the full
 * layout. cardsToCheck holds the turned cards until a match or FlipCards clears it. The level is
 * static, so it outlives a scene reload.
 */
#include "games/tap/memotest/CardsManager.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "games/tap/memotest/Card.h"

namespace games::memotest {
using namespace engine;

float CardsManager::ScaleFor(int level, float aspect) {
    // A narrow screen takes 0.7 at any level: 4:3 is about 1.33, under 1.7, while 16:9 is about
    // 1.78 and goes on to the level's own scale.
    if (aspect < kWideAspect) return 0.7f;
    if (level == 4) return 0.9f;
    if (level == 5) return 0.78f;
    return 1.0f;
}

float CardsManager::OffsetFor(int level) {
    if (level == 4) return -0.8f;
    if (level == 5) return -0.7f;
    return -0.2f;
}

void CardsManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    // A win on the last level leaves indexNum at 6; it comes back to 5 here, so the largest grid
    // is played again.
    if (indexNum > kLevels - 1) indexNum = kLevels - 1;
    level_ = indexNum;

    const cardNums size = level_ < static_cast<int>(maxNumCards.size()) ? maxNumCards[level_] : cardNums{};
    int k = 0;
    for (int i = 0; i < size.num; ++i)
        for (int j = 0; j < size.num2; ++j) {
            if (k >= static_cast<int>(cards.size()) || !cards[k]) {
                Log::Error("CardsManager: level {} needs more cards than the scene holds", level_);
                break;
            }
            // k runs down a column before moving right: in a 3 x 2 grid, card 3 has i = 1 and j =
            // 1 and lands at (3, -3).
            cards[k]->transform().SetPosition({kSpacing * i, -kSpacing * j, 0});
            _cardsUsables.push_back(cards[k]);
            ++k;
        }
    used_ = _cardsUsables;
    // The centre is set while the cards are not yet children, so moving the manager leaves them in
    // place. Scale and final position come after SetParent, so that they carry the whole grid.
    GetCenter();
    SetParent();
    SetAnimalToCards();

    const Camera* cam = Camera::MainOf(runtime());
    const float s = ScaleFor(level_, cam ? cam->aspect() : 16.0f / 9.0f);
    transform().SetLocalScale({s, s, s});
    StartRoutine(StartGame());
    const float z = myCanvas ? myCanvas->transform().position().z : 0.0f;
    transform().SetPosition({0, OffsetFor(level_), z - 1});
}

void CardsManager::GetCenter() {
    if (_cardsUsables.empty()) return;
    Vec3 sum{0, 0, 0};
    for (auto& c : _cardsUsables) sum += c->transform().position();
    // The mean position is the grid's middle: four cards at x 0 or 3 and y 0 or -3 give (1.5,
    // -1.5).
    transform().SetPosition(sum / static_cast<float>(_cardsUsables.size()));
}

void CardsManager::SetParent() {
    for (auto& c : _cardsUsables) c->SetParent(&object(), true);
}

void CardsManager::SetAnimalToCards() {
    const int n = static_cast<int>(_cardsUsables.size());
    // The first half of the cards get different animals and the second half draw from those same
    // ones, so an even count makes exact pairs. The retry loop below needs an unused animal to
    // end, so h must not exceed the ten names; 20 cards use them all.
    const int h = n / 2;
    std::vector<std::string> chosen;
    if (n > 1)
        for (int p = 0; p < h; ++p) {
            for (;;) {
                const int a = Random::Range(0, static_cast<int>(_animals.size()));
                if (std::find(chosen.begin(), chosen.end(), _animals[a]) != chosen.end()) continue;
                if (auto* card = _cardsUsables[p]->GetComponent<Card>()) card->animalID = _animals[a];
                chosen.push_back(_animals[a]);
                break;
            }
        }
    for (int p = h; p < n; ++p) {
        if (chosen.empty()) break;  // an odd count: the last card gets no animal
        const int a = Random::Range(0, static_cast<int>(chosen.size()));
        if (auto* card = _cardsUsables[p]->GetComponent<Card>()) card->animalID = chosen[a];
        // Taken out once dealt, so no animal reaches a third card.
        chosen.erase(chosen.begin() + a);
    }
}

Routine CardsManager::StartGame() {
    co_await WaitSeconds{kFirstWait};
    // A copy, because the player can match early cards while later ones are still appearing, and
    // that erases from _cardsUsables between waits.
    const auto list = _cardsUsables;
    for (auto& c : list) {
        co_await WaitSeconds{kEachWait};
        if (!c) continue;
        c->SetActive(true);
        tween::Scale(c->transform(), kShowScale, kShowTime).SetEase(Ease::OutElastic);
        PlaySound(pathSound + "card_appear");
        if (auto* card = c->GetComponent<Card>()) {
            // Set before OnStart, which needs the manager's folder path to load the face.
            card->myManager = this;
            card->OnStart();
        }
        ++shown_;
    }
}

void CardsManager::CheckCards(Card& card) {
    // Cards join in the order their turns end, and the first two are compared. If a third joins
    // while a mismatch waits, the same two are compared again and fail again.
    cardsToCheck.push_back(Ref<Card>(&card));
    if (cardsToCheck.size() < 2) return;
    Card* a = cardsToCheck[0].Get();
    Card* b = cardsToCheck[1].Get();
    if (!a || !b || a->animalID != b->animalID) {
        PlaySound(audiopaths::WrongOption);
        // A third card that joined before the turn-back asks for a second one; whichever comes
        // first turns the whole list down, and a later one must not turn down a fresh card.
        Schedule("FlipCards", kFlipBackDelay, [this, round = flipRound_] {
            if (round == flipRound_) FlipCards();
        });
        return;
    }
    for (Card* c : {a, b}) {
        c->matched_ = true;
        CardAnimation(c->object());
        // Both cards must leave the list before CheckIfIWin, which takes an empty list as the win.
        std::erase_if(_cardsUsables, [c](const Ref<SceneObject>& o) { return o.Get() == &c->object(); });
    }
    CheckIfIWin();
    cardsToCheck.clear();
    PlaySound(pathSound + "card_shake");
}

void CardsManager::FlipCards() {
    for (auto& c : cardsToCheck)
        if (c) c->BackFlip();
    cardsToCheck.clear();
    // Two turn-backs scheduled in round 0 show the use of this: the first makes it 1, and the
    // second finds 0 and does nothing.
    ++flipRound_;
}

void CardsManager::CardAnimation(SceneObject& cardObject) {
    auto* card = cardObject.GetComponent<Card>();
    Transform& t = card ? card->model() : cardObject.transform();
    struct Step {
        Vec3 to;
        float time;
    };
    // The tilt swings 15 degrees either side of 90 and settles at 90, in 0.75 s altogether. The
    // first step covers half a swing, so it takes half the time.
    static const Step steps[] = {{{105, -90, -90}, 0.05f}, {{75, -90, -90}, 0.1f},  {{105, -90, -90}, 0.1f},
                                 {{75, -90, -90}, 0.1f},   {{105, -90, -90}, 0.1f}, {{75, -90, -90}, 0.1f},
                                 {{105, -90, -90}, 0.1f},  {{90, -90, -90}, 0.1f}};
    auto seq = tween::Sequence();
    for (const Step& s : steps) seq.Append(tween::RotateLocal(t, s.to, s.time).SetEase(Ease::Linear));
}

void CardsManager::CheckIfIWin() {
    if (!_cardsUsables.empty()) return;
    if (party) party->Win();
    // level_ stays as it is, so the finished game keeps its size and the next scene load picks up
    // the new level.
    ++indexNum;
}

void CardsManager::AssignCardsCount(int num) {
    if (num == indexNum) return;
    // Stored before the reload, since the new scene's manager reads it on its first frame.
    indexNum = num;
    runtime().LoadScene(runtime().activeSceneName());
}

// Built from used_ so that matches do not shift the cards' positions in the result; the autoplayer
// uses those positions as card numbers.
std::vector<Card*> CardsManager::usedCards() const {
    std::vector<Card*> out;
    for (auto& o : used_)
        if (o)
            if (auto* c = o->GetComponent<Card>()) out.push_back(c);
    return out;
}

}  // namespace games::memotest
