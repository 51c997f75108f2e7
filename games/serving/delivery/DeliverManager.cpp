/*
 * Runs two customer orders as a chain of tween callbacks, delayed calls and one coroutine: the
 * walk-in opens the bubble, the bubble leads to the drawn amounts, and the coroutine reveals them
 * and then opens the crates. From there the chain waits for FruitOnBucket, which lowers one count
 * per delivery. Once no count is above zero, CheckIfIWin closes the order and either restarts the
 * chain with the second figure or leads to the celebration. The counts, shown_ and ticked_ are set
 * anew for each order, while the fruit kinds are drawn once.
 */
#include "games/serving/delivery/DeliverManager.h"

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace games::delivery {
using namespace engine;
namespace customers = play::customers;

namespace {
ui::Image* ImageOf(SceneObject* o) {
    return o ? o->GetComponent<ui::Image>() : nullptr;
}
}  // namespace

int DeliverManager::KindIndex(std::string_view kind) {
    if (kind == "FruitType1") return 0;
    if (kind == "FruitType2") return 1;
    if (kind == "FruitType3") return 2;
    return -1;
}

std::string DeliverManager::KindName(int index) {
    return "FruitType" + std::to_string(index + 1);
}

// Any index other than 0 or 1 reaches the third counter, so a caller must rule out -1 first, as
// FruitOnBucket does.
int& DeliverManager::CountRef(int kind) {
    return kind == 0 ? fruit1Count : kind == 1 ? fruit2Count : fruit3Count;
}

int DeliverManager::countOf(int kind) const {
    return kind == 0 ? fruit1Count : kind == 1 ? fruit2Count : kind == 2 ? fruit3Count : 0;
}

void DeliverManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    if (character.size() < kCustomers || !character[0]) {
        Log::Error("DeliverManager: {} customer figures, {} needed", character.size(), kCustomers);
        return;
    }
    // Must be read before the loop below moves the figures away, or customers would walk to their
    // hiding place. This is a world x, while the hiding place is set in local units.
    finalPosX = character[0]->transform().position().x;
    const auto* area = object().GetComponent<ui::RectTransform>();
    const float left = area ? area->rect().xMin() : 0;
    for (auto& fig : character) {
        if (!fig) continue;
        const auto* r = fig->GetComponent<ui::RectTransform>();
        Vec3 p = fig->transform().localPosition();
        // One full figure width beyond the left edge: with the edge at -960 and a width of 300, x
        // becomes -1260.
        p.x = left - (r ? r->rect().width : 0);
        fig->transform().SetLocalPosition(p);
    }
    for (int k = 0; k < kKinds; ++k) {
        // The laid-out scales are saved before any tween changes them, for DeactiveBubbles to
        // restore. A missing picture still adds an entry, which keeps the indexes in step with
        // fruitsType.
        for (auto& pic : fruitsType[k])
            pictureScales_[k].push_back(pic ? pic->transform().localScale() : Vec3{1, 1, 1});
        textScales_[k] = fruitText[k] ? fruitText[k]->transform().localScale() : Vec3{1, 1, 1};
    }
    SetFruits();
    SetCharacter();
}

void DeliverManager::SetFruits() {
    // Each drawn name is removed from the list, so it cannot be drawn again. With fewer than three
    // names the loop ends early and the remaining kinds get no sprite.
    for (int i = 0; i < kKinds && !posibleFruits.empty(); ++i) {
        const int at = Random::Range(0, static_cast<int>(posibleFruits.size()));
        fruitsSelected.push_back(posibleFruits[static_cast<size_t>(at)]);
        posibleFruits.erase(posibleFruits.begin() + at);
    }
    for (int k = 0; k < kKinds && k < static_cast<int>(fruitsSelected.size()); ++k) {
        const std::string& name = fruitsSelected[static_cast<size_t>(k)];
        for (auto& pic : fruitsType[k])
            if (pic) pic->SetSprite(fruitsFolderPath + name);
        if (k < static_cast<int>(containers.size()))
            if (ui::Image* crate = ImageOf(containers[static_cast<size_t>(k)].Get()))
                crate->SetSprite(fruitsFolderPath + name + "_container");
    }
}

void DeliverManager::SetCharacter() {
    // Added before the figure is checked, so that entry i here names the customer of figure i,
    // which CharactersCelebrating relies on.
    currentCharacter.push_back(charactersList.Draw(characterArray));
    if (characterIndex >= static_cast<int>(character.size()) || !character[characterIndex]) return;
    SceneObject& fig = *character[characterIndex];
    if (ui::Image* img = ImageOf(&fig))
        img->SetSprite(customers::ChoosingSprite(charactersFolderPath, currentCharacter.back()));
    // The sound is tied to the start of the movement, after the pause, and the bubble waits until
    // the customer has arrived.
    tween::MoveX(fig.transform(), finalPosX, kWalkTime)
        .SetEase(Ease::OutQuad)
        .SetDelay(kWalkPause)
        .OnStart([this] { PlaySound(audiopaths::DeliverCharacterIn); })
        .OnComplete([this] { Bubbles(); });
    CharacterTweenAnimation(fig);
}

void DeliverManager::CharacterTweenAnimation(SceneObject& chara) {
    customers::Bob(chara);
}

void DeliverManager::Bubbles() {
    PlaySound(audiopaths::DeliverBubbleIn);
    // Without a bubble the chain stops here: no amounts are drawn and the crates stay shut.
    if (!thinkBubble) return;
    if (ui::Image* img = ImageOf(thinkBubble.Get())) img->SetEnabled(true);
    tween::Scale(thinkBubble->transform(), 1, kBubbleGrow).SetEase(Ease::OutElastic);
    tween::DelayedCall(
        kFruitsDelay, [this] { Fruits(); }, true);
}

void DeliverManager::Fruits() {
    // Drawing without putting back makes the three amounts differ, for a total of 6 to 9 fruits.
    // If index 2 takes the 3 first, {1, 2, 4} remains and index 2 would then take the 4.
    std::vector<int> amounts{1, 2, 3, 4};
    int drawn[kKinds];
    for (int& d : drawn) {
        const int at = Random::Range(0, static_cast<int>(amounts.size()));
        d = amounts[static_cast<size_t>(at)];
        amounts.erase(amounts.begin() + at);
    }
    fruit1Count = drawn[0];
    fruit2Count = drawn[1];
    fruit3Count = drawn[2];
    std::vector<Ref<ui::Image>> collected;
    for (int k = 0; k < kKinds; ++k) {
        AddFruits(collected, fruitsType[k], countOf(k));
        // Limited to the pictures that exist, so that FruitOnBucket counts back from a picture
        // really shown.
        shown_[k] = std::min(countOf(k), static_cast<int>(fruitsType[k].size()));
        ticked_[k] = 0;
    }
    UpdateFruitText();
    StartRoutine(ActiveFruits(std::move(collected)));
}

void DeliverManager::AddFruits(std::vector<Ref<ui::Image>>& listToAdd,
                               const std::vector<Ref<ui::Image>>& fruits, int count) {
    for (int i = 0; i < count && i < static_cast<int>(fruits.size()); ++i)
        listToAdd.push_back(fruits[static_cast<size_t>(i)]);
}

Routine DeliverManager::ActiveFruits(std::vector<Ref<ui::Image>> fruits) {
    for (auto& text : fruitText) {
        if (text) {
            text->object().SetActive(true);
            tween::Scale(text->transform(), 1, 1.2f).SetEase(Ease::OutElastic);
        }
        PlaySound(audiopaths::Deliver2);
        co_await WaitSeconds{kTextWait};
    }
    for (auto& pic : fruits) {
        PlaySound(audiopaths::Deliver3);
        if (pic) {
            // Pictures ticked off in the order before were faded to kTickedAlpha and need their
            // full opacity back.
            pic->SetAlpha(1);
            pic->object().SetActive(true);
            tween::Scale(pic->transform(), 1.2f, 0.5f);
        }
        co_await WaitSeconds{kPictureWait};
    }
    ActiveContainers();
}

void DeliverManager::ActiveContainers() {
    for (auto& crate : containers)
        if (crate)
            if (auto* box = crate->GetComponent<BoxShape2D>()) box->SetEnabled(true);
    cratesOpen_ = true;
}

void DeliverManager::DeactivateContainers() {
    for (auto& crate : containers)
        if (crate)
            if (auto* box = crate->GetComponent<BoxShape2D>()) box->SetEnabled(false);
    cratesOpen_ = false;
}

std::shared_ptr<Sprite> DeliverManager::GetSpriteForGrabbedFruit(const std::string& kind) const {
    const int k = KindIndex(kind);
    if (k < 0 || fruitsType[k].empty() || !fruitsType[k][0]) return nullptr;
    // All pictures of a kind carry the same sprite, so the first can stand for the kind.
    return fruitsType[k][0]->sprite;
}

void DeliverManager::UpdateFruitText() {
    for (int k = 0; k < kKinds; ++k)
        if (fruitText[k]) fruitText[k]->SetNumber(countOf(k));
}

void DeliverManager::DeactiveFruit(ui::Image& picture) {
    // The picture may be gone by the time the shrinking ends, so the callback holds a Ref and
    // tests it.
    Ref<ui::Image> pic(&picture);
    tween::Scale(picture.transform(), 1, 0.2f).SetEase(Ease::InBack).OnComplete([pic] {
        if (pic) ui::FadeAlpha(pic.Get(), kTickedAlpha, 0.3f);
    });
}

void DeliverManager::FruitOnBucket(const std::string& kind) {
    const int k = KindIndex(kind);
    if (k < 0) return;
    // Ticks run backwards from the last picture shown: an order of three takes 2, 1, 0. A further
    // delivery gives -1 and ticks nothing, though the count still drops.
    const int at = shown_[k] - 1 - ticked_[k];
    if (at >= 0 && at < static_cast<int>(fruitsType[k].size()) && fruitsType[k][static_cast<size_t>(at)]) {
        DeactiveFruit(*fruitsType[k][static_cast<size_t>(at)]);
        ++ticked_[k];
    }
    if (ui::Text* text = fruitText[k].Get()) {
        // A pulse that starts over a running one would settle at the enlarged size it read.
        tween::Kill(text->transform());
        text->transform().SetLocalScale({1, 1, 1});
        tween::Scale(text->transform(), 1.5f, k == 0 ? 0.3f : 0.2f).SetLoops(2, LoopType::Yoyo);
    }
    --CountRef(k);
    ++delivered_;
    UpdateFruitText();
    // Comes after the tick and the pulse have started, because on the last fruit DeactiveBubbles
    // stops those tweens and resets the scales. Started later, they would run on and spoil the
    // restored sizes.
    CheckIfIWin();
    if (particles) particles->Play();
}

void DeliverManager::DeactiveBubbles() {
    for (int k = 0; k < kKinds; ++k) {
        if (fruitText[k]) {
            fruitText[k]->object().SetActive(false);
            tween::Kill(fruitText[k]->transform());
            fruitText[k]->transform().SetLocalScale(textScales_[k]);
        }
        for (size_t i = 0; i < fruitsType[k].size(); ++i) {
            ui::Image* pic = fruitsType[k][i].Get();
            if (!pic) continue;
            pic->object().SetActive(false);
            // The next order's pictures pop in from the laid-out scale again.
            tween::Kill(pic->transform());
            if (i < pictureScales_[k].size()) pic->transform().SetLocalScale(pictureScales_[k][i]);
        }
    }
    if (thinkBubble) {
        Ref<SceneObject> bubble = thinkBubble;
        // The image is switched off only when the shrinking is done, so the bubble is seen
        // closing. Bubbles switches it on again and grows it from this small size.
        tween::Scale(bubble->transform(), 0.3f, 0.3f).SetEase(Ease::InBack).OnComplete([bubble] {
            if (ui::Image* img = ImageOf(bubble.Get())) img->SetEnabled(false);
        });
    }
    PlaySound(audiopaths::DeliverBubbleOut);
}

void DeliverManager::CheckIfIWin() {
    if (fruit1Count > 0 || fruit2Count > 0 || fruit3Count > 0) return;
    // Stops tweens still running on the figure, so that they do not work against the leaving or
    // celebrating ones.
    if (characterIndex < static_cast<int>(character.size()) && character[characterIndex])
        tween::Kill(character[characterIndex]->transform());
    DeactivateContainers();
    DeactiveBubbles();
    if (characterIndex == 0) {
        tween::DelayedCall(
            kLeaveDelay,
            [this] {
                if (character[0]) {
                    Transform& t = character[0]->transform();
                    tween::Scale(t, 1.3f, 0.5f);
                    tween::MoveLocalX(t, t.localPosition().x + kLeaveMove, 0.5f);
                }
                PlaySound(audiopaths::DeliverCharacterOut);
                // The turn must advance before SetCharacter, which picks its figure by this index.
                // During the delay the index still names the first customer.
                characterIndex = 1;
                SetCharacter();
            },
            true);
        return;
    }
    Schedule("CharactersCelebrating", kCelebrateDelay, [this] { CharactersCelebrating(); });
}

void DeliverManager::CharactersCelebrating() {
    for (size_t i = 0; i < character.size(); ++i) {
        if (!character[i]) continue;
        Ref<SceneObject> fig = character[i];
        // The first figure was enlarged to 1.3 when it left, so it pulses to 1.5 and back to 1.3.
        // The idle motion resumes only after the pulse, since both act on the same figure.
        tween::Scale(fig->transform(), i == 0 ? 1.5f : 2.0f, 0.25f)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([this, fig] {
                if (fig) CharacterTweenAnimation(*fig);
            });
        if (i < currentCharacter.size())
            if (ui::Image* img = ImageOf(fig.Get()))
                img->SetSprite(customers::HappySprite(charactersFolderPath, currentCharacter[i]));
    }
    PlaySound(audiopaths::IceCreamCelebrate, 0.5f);
    if (party) party->Win();
}

}  // namespace games::delivery
