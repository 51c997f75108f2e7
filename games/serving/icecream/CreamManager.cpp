/*
 * Runs the ice-cream game as a chain of tweens and callbacks. The first frame draws the tub
 * flavours and brings in a customer; CharacterStartAnimation raises the customer and opens the
 * balloon, which starts SetOrder to choose the colours and bring out the scoop object. Each filled
 * place has to be reported through CheckIfIWin, which moves the target on or, at the last scoop,
 * calls SetCharacterHappy. IceCreamAnimation then lowers and empties the cone and either calls the
 * next customer with one scoop more or ends in the win. ice_lenght and flavorCount carry the state
 * between these steps.
 */
#include "games/serving/icecream/CreamManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/icecream/Flavor.h"
#include "games/serving/icecream/FlavorSpot.h"
#include "games/serving/icecream/IceSpot.h"

namespace games::icecream {
using namespace engine;
namespace customers = play::customers;

namespace {
ui::Image* ImageOf(const Ref<SceneObject>& o) {
    return o ? o->GetComponent<ui::Image>() : nullptr;
}
float RectHeight(const SceneObject& o) {
    auto* r = o.GetComponent<ui::RectTransform>();
    return r ? r->rect().height : 0;
}
}  // namespace

void CreamManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    myTransform = object().GetComponent<ui::RectTransform>();

    if (iceCreamContainer) {
        Transform& holder = iceCreamContainer->transform();
        // The resting position is saved before the cone is moved, because IceCreamAnimation brings
        // it back to this height for every later order.
        IceCreamPos = holder.localPosition();
        const float restY = IceCreamPos.y;
        // The callback holds its own Ref, so it can check that the container is still there when
        // the first tween ends.
        Ref<SceneObject> h = iceCreamContainer;
        tween::MoveLocalY(holder, restY - kConeDrop, 0).OnComplete([h, restY] {
            if (h) tween::MoveLocalY(h->transform(), restY, kConeTime).SetEase(Ease::OutBack);
        });
    }

    // The pairs are stored before the draw, because the loop below erases from flavors but not
    // from toppings. With flavours A, B, C and toppings a, b, c, drawing A moves B to index 0,
    // beside a.
    for (size_t i = 0; i < flavors.size(); ++i)
        toppingOf_.emplace_back(flavors[i], i < toppings.size() ? toppings[i] : std::string());
    for (int key = 0; key < kTubs && !flavors.empty(); ++key) {
        const int i = Random::Range(0, static_cast<int>(flavors.size()));
        varietFlavors[key] = flavors[static_cast<size_t>(i)];
        // Erasing the drawn entry keeps it from being drawn for a second tub. The keys fill from 0
        // without gaps, which SetOrder relies on when it picks a number below
        // varietFlavors.size().
        flavors.erase(flavors.begin() + i);
        if (key < static_cast<int>(flavorSpot.size()) && flavorSpot[static_cast<size_t>(key)])
            flavorSpot[static_cast<size_t>(key)]->OnStart(varietFlavors[key]);
    }
    if (static_cast<int>(varietFlavors.size()) < kTubs)
        Log::Error("CreamManager: {} flavours for {} tubs", varietFlavors.size(), kTubs);

    if (flavorObject) flavorObject->myManager = this;
    if (character) {
        characterFinalPos = character->transform().localPosition();
        CharacterStartAnimation(characterFinalPos);
    }
}

float CreamManager::bottom() const {
    return myTransform ? myTransform->rect().yMin() : 0;
}

void CreamManager::CharacterStartAnimation(Vec3 finalPos) {
    // The draw comes before the null check, so currentCharacter and served_ move on even if there
    // is no character object to show.
    currentCharacter = charactersList.Draw(characterArray);
    served_.push_back(currentCharacter);
    if (!character) return;
    if (ui::Image* img = ImageOf(character))
        img->SetSprite(customers::ChoosingSprite(folderPath, currentCharacter));
    // Each customer also takes the first empty place of the line that rises at the end; with two
    // places the third customer finds none and stays in front only.
    for (auto& back : charactersBack) {
        ui::Image* img = ImageOf(back);
        // Having a sprite is what marks a place as taken, so the places must start without one.
        if (!img || img->hasSprite()) continue;
        img->SetSprite(customers::HappySprite(folderPath, currentCharacter));
        break;
    }
    Transform& t = character->transform();
    // Tweens left on these transforms are stopped first; one still running would pull against the
    // new sequence.
    tween::Kill(t);
    if (orderBalloon) tween::Kill(orderBalloon->transform());

    auto seq = tween::Sequence();
    seq.Append(tween::MoveLocalY(t, bottom() - RectHeight(*character), 0));
    seq.AppendInterval(kArrivePause);
    seq.Append(tween::MoveLocalY(t, finalPos.y, kArriveTime).SetEase(Ease::OutBack).OnStart([this] {
        PlaySound(audiopaths::WhackIn);
    }));
    if (orderBalloon) {
        // The order starts together with the balloon's growth, not after it: SetOrder is launched
        // from OnStart, 0.5 + 0.7 = 1.2 s into the sequence. Without a balloon this sequence
        // starts no order.
        seq.Append(tween::Scale(orderBalloon->transform(), 1, kBalloonGrow)
                       .SetEase(Ease::OutElastic)
                       .OnStart([this] {
                           PlaySound(audiopaths::FindGlassAppears);
                           if (ui::Image* b = ImageOf(orderBalloon)) b->SetEnabled(true);
                           StartRoutine(SetOrder());
                           if (character) CharacterTweenAnimation(*character);
                       }));
    }
}

void CreamManager::CharacterTweenAnimation(SceneObject& chara) {
    customers::Bob(chara);
}

Routine CreamManager::SetOrder() {
    co_await WaitSeconds{kOrderWait};
    if (cornet) {
        Ref<SceneObject> cone = cornet;
        // The shifts add up, as this class never puts the cone back: it stands 20 above its first
        // position for the first order, 10 below for the second and 40 below for the third.
        const float shift = ice_lenght == kFirstOrder ? 20.0f : -30.0f;
        tween::Scale(cone->transform(), kSmallScale, 0).OnComplete([cone, shift] {
            if (!cone) return;
            Vec3 p = cone->transform().localPosition();
            p.y += shift;
            cone->transform().SetLocalPosition(p);
            cone->SetActive(true);
            tween::Scale(cone->transform(), 1, 1.3f).SetEase(Ease::OutElastic);
        });
    }
    PlaySound(audiopaths::RecycleBucketEnter);
    // Bounded by the pictures and the places as well as the order size, so index i is valid in
    // both lists.
    const int n = std::min({ice_lenght, static_cast<int>(order.size()), static_cast<int>(myIceCream.size())});
    for (int i = 0; i < n; ++i) {
        co_await WaitSeconds{kScoopWait};
        int r = Random::Range(0, static_cast<int>(varietFlavors.size()));
        PlaySound(audiopaths::RecycleBucketEnter);
        // A colour equal to that of the scoop before is redrawn once, not until it differs, so
        // doubles become rarer but can still occur: with three tubs and even draws, 1/3 x 1/3 =
        // 1/9. The comparison reads the picture's colour, which Dress sets in the previous scoop's
        // callback.
        ui::Image* before = i > 0 ? order[static_cast<size_t>(i - 1)].Get() : nullptr;
        if (before && before->color == varietFlavors[r])
            r = Random::Range(0, static_cast<int>(varietFlavors.size()));
        const Color c = varietFlavors[r];
        Ref<ui::Image> scoop = order[static_cast<size_t>(i)];
        if (scoop) {
            tween::Scale(scoop->transform(), kSmallScale, 0).OnComplete([this, scoop, c] {
                if (!scoop) return;
                scoop->SetEnabled(true);
                if (scoop->object().childCount() > 0) scoop->object().GetChild(0)->SetActive(true);
                Dress(*scoop, c);
                tween::Scale(scoop->transform(), 1, 1).SetEase(Ease::OutElastic);
            });
        }
        if (IceSpot* spot = myIceCream[static_cast<size_t>(i)].Get()) {
            spot->SetFlavor(c);
            if (spot->object().childCount() > 0)
                if (auto* top = spot->object().GetChild(0)->GetComponent<ui::Image>())
                    top->SetSprite(ToppingFor(c));
        }
    }
    // The target is set before the scoop object appears, and both wait until the whole order is
    // shown. For two scoops that is 0.7 + 2 x 0.2 = 1.1 s after SetOrder began.
    FlavorSetTarget();
    if (flavorObject) flavorObject->object().SetActive(true);
}

void CreamManager::FlavorSetTarget() {
    if (!flavorObject) return;
    if (flavorCount < static_cast<int>(myIceCream.size()))
        flavorObject->target = myIceCream[static_cast<size_t>(flavorCount)];
}

void CreamManager::CheckIfIWin() {
    // Expects one call per filled place. In an order of three, counts 1 and 2 pass on the next
    // target and 3 ends the order; the equality test would miss a count that skipped past the
    // size.
    ++flavorCount;
    if (flavorCount != ice_lenght) {
        FlavorSetTarget();
        return;
    }
    if (flavorObject) flavorObject->object().SetActive(false);
    SetCharacterHappy();
}

void CreamManager::SetCharacterHappy() {
    if (orderBalloon) {
        // Copied now, so the callback clears the scoops of the order just served whatever
        // ice_lenght holds by then.
        const int n = ice_lenght;
        tween::Scale(orderBalloon->transform(), kSmallScale, 0.4f)
            .SetEase(Ease::InBack)
            .OnComplete([this, n] {
                for (int i = 0; i < n && i < static_cast<int>(order.size()); ++i) {
                    ui::Image* img = order[static_cast<size_t>(i)].Get();
                    if (!img) continue;
                    img->SetEnabled(false);
                    if (img->object().childCount() > 0) img->object().GetChild(0)->SetActive(false);
                }
                if (cornet) cornet->SetActive(false);
                if (ui::Image* b = ImageOf(orderBalloon)) b->SetEnabled(false);
            });
    }
    if (!character) return;
    if (ui::Image* img = ImageOf(character))
        img->SetSprite(customers::HappySprite(folderPath, currentCharacter));
    PlaySound(audiopaths::IceCreamCelebrate, 0.5f);
    Transform& t = character->transform();
    tween::Kill(t);
    if (ice_lenght < kLastOrder) {
        // Two loops of 0.15 s bring the scale back after 0.3 s, before the customer starts to sink
        // at 0.5 s.
        tween::Scale(t, kJumpScale, 0.15f).SetLoops(2, LoopType::Yoyo);
        tween::MoveLocalY(t, bottom() - 50, kLeaveTime)
            .SetEase(Ease::InBack)
            .SetDelay(kLeaveDelay)
            .OnStart([this] { PlaySound(audiopaths::CleanFinished); })
            .OnComplete([this] { IceCreamAnimation(); });
        return;
    }
    // The last customer stays in front while the back line, given its sprites in
    // CharacterStartAnimation, rises to the same height; each one starts to bob on arrival.
    for (auto& back : charactersBack) {
        if (!back) continue;
        Ref<SceneObject> b = back;
        tween::MoveLocalY(b->transform(), characterFinalPos.y, 0.5f).OnComplete([this, b] {
            if (b) CharacterTweenAnimation(*b);
        });
    }
    IceCreamAnimation();
    CharacterTweenAnimation(*character);
}

void CreamManager::IceCreamAnimation() {
    if (!iceCreamContainer) return;
    Transform& holder = iceCreamContainer->transform();
    tween::MoveLocalY(holder, holder.localPosition().y - kConeDrop, kConeTime)
        .SetEase(Ease::InBack)
        .OnComplete([this] {
            // The places are emptied while the cone is down. flavorCount must be back at 0 before
            // the next SetOrder calls FlavorSetTarget, or the new order would not begin at the
            // bottom place.
            for (auto& spot : myIceCream)
                if (spot) spot->DeactivateSpot();
            flavorCount = 0;
            if (ice_lenght < kLastOrder) {
                // Orders grow 2, 3, 4. The next customer is called once the cone is back up, so
                // SetOrder sees the new size; after 4 the cone stays down and the win follows.
                ++ice_lenght;
                tween::MoveLocalY(iceCreamContainer->transform(), IceCreamPos.y, kConeTime)
                    .SetEase(Ease::OutBack)
                    .SetDelay(0.5f)
                    .OnComplete([this] { CharacterStartAnimation(characterFinalPos); });
                return;
            }
            tween::DelayedCall(
                TweenTarget(this), kWinDelay,
                [this] {
                    if (party) party->Win();
                },
                true);
        });
}

void CreamManager::Dress(ui::Image& scoop, Color c) const {
    scoop.color = c;
    if (scoop.object().childCount() == 0) return;
    if (auto* top = scoop.object().GetChild(0)->GetComponent<ui::Image>()) {
        const std::string path = ToppingFor(c);
        // Without a known topping the child keeps the picture it already has.
        if (!path.empty()) top->SetSprite(path);
    }
}

std::string CreamManager::ToppingFor(Color c) const {
    for (auto& [colour, path] : toppingOf_)
        if (colour == c) return path;
    // Before the first frame toppingOf_ is still empty, and the two public lists are still paired
    // by index, so they can answer directly.
    for (size_t i = 0; i < flavors.size() && i < toppings.size(); ++i)
        if (flavors[i] == c) return toppings[i];
    return {};
}

bool CreamManager::serving() const {
    // True from the end of SetOrder until CheckIfIWin hides the object at the last scoop, provided
    // its parents are active too.
    return flavorObject && flavorObject->object().activeInHierarchy();
}

std::vector<Color> CreamManager::orderColors() const {
    std::vector<Color> out;
    for (int i = 0; i < ice_lenght && i < static_cast<int>(myIceCream.size()); ++i)
        if (IceSpot* s = myIceCream[static_cast<size_t>(i)].Get()) out.push_back(s->color());
    return out;
}

std::vector<Color> CreamManager::tubColors() const {
    std::vector<Color> out;
    for (auto& t : flavorSpot)
        if (t) out.push_back(t->flavor());
    return out;
}

IceSpot* CreamManager::currentPlace() const {
    // Null between orders as well as past the last place, so callers must check the result.
    if (!serving() || flavorCount >= static_cast<int>(myIceCream.size())) return nullptr;
    return myIceCream[static_cast<size_t>(flavorCount)].Get();
}

}  // namespace games::icecream
