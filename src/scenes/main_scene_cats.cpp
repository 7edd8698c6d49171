// The cat models of the run: one template per cat of the catalogue, each keeping the runner's
// model contract — an animator with the lane, hit, trap, death and skill parameters, an entry
// tween, a skinned body with its blink tween, a skill effect, a shield bubble and, for the
// dashing cats, a cart.
#include "data/cat_enums.h"
#include "main_scene.h"
#include "main_scene_parts.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "run/char_cart_anim.h"
#include "run/char_effect_set.h"
#include "run/char_tween_set.h"

#include <cstdio>

namespace pawvane::main_scene {

namespace {

constexpr Color kBlinkFrom{1, 1, 1, 1};
constexpr Color kBlinkTo{1, 0, 0, 1};
// Each way of the blink's ping-pong: a red flash every 0.4 s, under three flashes a second.
constexpr float kBlinkHalfSeconds = 0.2f;
constexpr Vector3 kCatScale{1.3f, 1.3f, 1.3f};

// The animator's parameters, declared up front so every model answers the same names.
void DeclareParameters(Animator& a) {
    for (const char* b : {"Hit", "Trap", "LoopAnim"})
        a.SetBool(b, false);
    for (const char* t : {"LJ", "RJ", "Dead", "SkillStart", "SkillEnd"}) {
        a.SetTrigger(t);
        a.ResetTrigger(t);
    }
}

bool RidesCart(int cat) {
    // The dash and super-dash cats of the shipped catalogue ride a cart.
    switch (cat) {
    case 0:
    case 4:
    case 6:
    case 11:
    case 12:
        return true;
    default:
        return false;
    }
}

GameObject& BuildCat(Engine& engine, Transform* parent, int cat) {
    char name[16];
    std::snprintf(name, sizeof name, "cat%02d", cat % 16);
    GameObject& root = Object(engine, std::string("Model_") + name, parent);
    DeclareParameters(root.AddComponent<Animator>());
    auto& entry = root.AddComponent<TweenPosition>();
    entry.from = {0, 0, -2};
    entry.to = {};
    entry.duration = kModelEntrySeconds;
    entry.method = TweenMethod::EaseOut;
    Hold(entry);

    GameObject& body = Object(engine, "Body", &root.transform());
    Model(body, name, {1, 1, 1, 1}, kCatScale);
    auto& blink = body.AddComponent<TweenColor>();
    blink.from = kBlinkFrom;
    blink.to = kBlinkTo;
    blink.duration = kBlinkHalfSeconds;
    Hold(blink);
    body.AddComponent<CharTweenSet>();

    GameObject& fx = Object(engine, "SkillEffect", &root.transform(), {0, 1, 0});
    ParticleSystem& p = fx.AddComponent<ParticleSystem>();
    p.startColor = {1, 0.95f, 0.5f, 1};
    p.loop = false;
    p.duration = 0.8f;
    p.burstCount = 30;
    fx.AddComponent<CharEffectSet>();

    GameObject& holder = Object(engine, "ShieldHolder", &root.transform());
    GameObject& bubble = Object(engine, "Shield", &holder.transform(), {0, 0.2f, 0});
    Model(bubble, "shield", {0.6f, 0.85f, 1, 0.5f}, {2.2f, 2.2f, 2.2f});
    auto& pop = bubble.AddComponent<TweenScale>();
    pop.from = {1.2f, 1.2f, 1.2f};
    pop.to = {2.2f, 2.2f, 2.2f};
    pop.duration = 0.3f;
    pop.method = TweenMethod::BounceOut;
    Hold(pop);
    bubble.SetActive(false);
    CharEffectSet& shield = holder.AddComponent<CharEffectSet>();
    shield.shield_ = &bubble;
    shield.t_sclale = &pop;

    if (RidesCart(cat)) {
        GameObject& cart = Object(engine, "Cart", &root.transform());
        // Low and wide: the cat rides in it and stays in sight from the camera behind.
        Model(cart, "cart", {1, 1, 1, 1}, {1.3f, 0.7f, 1.3f});
        Animator& ca = cart.AddComponent<Animator>();
        ca.SetBool("LoopAnim", false);
        cart.AddComponent<CharCartAnim>();
    }
    return root;
}

} // namespace

std::vector<Prefab> CatModels(int count) {
    std::vector<Prefab> models;
    models.reserve(static_cast<size_t>(count));
    for (int cat = 0; cat < count; ++cat) {
        models.emplace_back("Cat" + std::to_string(cat),
                            [cat](Engine& engine, Transform* parent) -> GameObject& {
                                return BuildCat(engine, parent, cat);
                            });
    }
    return models;
}

} // namespace pawvane::main_scene
