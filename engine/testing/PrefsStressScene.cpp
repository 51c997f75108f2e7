// "PrefsStress": a scene that does nothing but write preferences, as fast as the program runs, so
// that tools/killtest.sh can kill the program in the middle of a write and check the file it left.
//
// Every step n writes three keys, one atomic replace each: "stressStep" = n, then "soundOn" = n % 2,
// then "currentLangu" = n % 6. A file whose step is n therefore holds the values of step n or of
// step n - 1 for the other two keys, in one of three combinations; anything else is damage. The
// count goes on from the saved step, so the check also sees that no run loses a finished write.
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

class PrefsStress : public Cloneable<PrefsStress> {
  public:
    int stepsPerFrame = 16;

  protected:
    void OnFrame() override {
        for (int i = 0; i < stepsPerFrame; ++i) {
            const int32_t n = Preferences::GetInt("stressStep", 0) + 1;
            Preferences::SetInt("stressStep", n);
            Preferences::SetInt("soundOn", n % 2);
            Preferences::SetInt("currentLangu", n % 6);
        }
    }
};

}  // namespace

TINYZOO_SCENE("PrefsStress", engine::SceneKind::Test) {
    rt.CreateObject("PrefsStress")->AddComponent<PrefsStress>();
}

}  // namespace engine
