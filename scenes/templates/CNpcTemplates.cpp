/*
 * Describes the creatures, the arrow and the two blood sprays as code and registers a builder for
 * each with the engine's template registry. Every creature starts as a plain record: coloured
 * boxes grouped into named parts, clips made of sine swings on those parts, hit box sizes and a
 * function that fills in its game values. Registration wraps each record in a builder, which turns
 * it into a root object with colliders, a part hierarchy, an animator and one behaviour component.
 * Part names and parent paths tie the two halves together, because the animation curves find the
 * parts by path, so a renamed part must be renamed in its clips too. The game values are written
 * last, once the behaviour component they cast to exists.
 */
#include "scenes/templates/CNpcTemplates.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "creatures/CEnemyNpc.h"
#include "creatures/CBee.h"
#include "creatures/CBloodParticleManager.h"
#include "creatures/CFriendlyNpc.h"
#include "creatures/CSpider.h"
#include "creatures/CNpcBase.h"
#include "creatures/CNpcCollider.h"
#include "creatures/CNpcPoolId.h"
#include "creatures/CSceneObjectArrow.h"
#include "creatures/CShootingEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "gamecore/Layer.h"

namespace
{
using engine::Color;
using engine::Vector3;
using T = EBlockType;

// Splits a 0xRRGGBB number by shifting and masking, and sets alpha to 1. For example 0x6f9a4f has
// the bytes 111, 154 and 79, which become about 0.44, 0.60 and 0.31.
Color Rgb(int pHex)
{
    return {static_cast<float>((pHex >> 16) & 0xff) / 255.0f, static_cast<float>((pHex >> 8) & 0xff) / 255.0f,
            static_cast<float>(pHex & 0xff) / 255.0f, 1.0f};
}

// One box of a part, in the part's own space (its pivot at the origin), with its colour.
struct SBox
{
    // min must be the smaller corner on each axis: BuildMesh takes its winding from that, and
    // swapped corners would turn faces inside out.
    Vector3 min, max;
    int colour;
};

// A model part: hangs under its parent at its pivot; clips turn it about the pivot.
struct SPart
{
    // Must be unique within one creature, since BuildController takes the first part with a
    // matching name when it works out a curve's path.
    std::string name;
    // The parent has to stand earlier in the list, because BuildCreature looks it up among the
    // objects already made and otherwise hangs the part on the model root.
    std::string parent; // path below the model root; empty for the root's own child
    // Given in the parent's space, not the root's: a head on the body counts its height from the
    // body's pivot.
    Vector3 pivot;
    std::vector<SBox> boxes;
};

// How a part swings in a clip: about local x (forward and back) or z (sideways), amplitude in degrees and the
// phase in turns, so legs on opposite corners move together.
struct SSwing
{
    std::string part;
    // Local y turns and the local y position are used as well, for the spider's legs and the bee's
    // hovering; for a position the amplitude and offset are lengths, not degrees.
    engine::AnimatedProperty axis = engine::AnimatedProperty::LocalEulerX;
    float amplitude = 0.0f;
    float phase = 0.0f;
    // The middle of the swing, added to every key. An offset of -80 with an amplitude of 8 moves
    // between -88 and -72.
    float offset = 0.0f;

    SSwing(std::string pPart, engine::AnimatedProperty pAxis, float pAmplitude, float pPhase, float pOffset = 0.0f)
        : part(std::move(pPart)), axis(pAxis), amplitude(pAmplitude), phase(pPhase), offset(pOffset)
    {
    }
};

struct SClip
{
    // Serves as the state's name and also as the name of the parameter that starts it, so it must
    // be one that BuildController adds.
    std::string name;
    // In seconds; one full sine turn is spread over it, so a shorter clip means a faster swing.
    float length = 1.0f;
    bool loop = true;
    std::vector<SSwing> swings;
    // The hit moment of an attack, in seconds; below 0 for none.
    float eventTime = -1.0f;
    // Passed on with the event only when eventTime is 0 or more.
    std::string eventName;

    SClip(std::string pName, float pLength, bool pLoop, std::vector<SSwing> pSwings, float pEventTime = -1.0f,
          std::string pEventName = {})
        : name(std::move(pName)), length(pLength), loop(pLoop), swings(std::move(pSwings)), eventTime(pEventTime),
          eventName(std::move(pEventName))
    {
    }
};

// Gives each box 24 vertices and 36 indices. The six faces share no vertices, so each can keep its
// own flat shade and its own normal; the arrow's four boxes make 96 vertices and 144 indices.
std::shared_ptr<engine::Mesh> BuildMesh(const std::string& pName, const std::vector<SBox>& pBoxes)
{
    std::vector<Vector3> vertices;
    std::vector<Color> colours;
    std::vector<int> triangles;
    // Takes the corners in order around the quad and splits it along the a-c diagonal. The second
    // face of a mesh starts at vertex 4 and adds 4, 5, 6 and 4, 6, 7. Each call below orders its
    // corners so that the cross product of b-a and c-a points out of the box; a changed order
    // would flip that face.
    auto face = [&](Color pColour, Vector3 a, Vector3 b, Vector3 c, Vector3 d)
    {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        colours.insert(colours.end(), {pColour, pColour, pColour, pColour});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    for (const SBox& box : pBoxes)
    {
        const Vector3 lo = box.min, hi = box.max;
        const Color c = Rgb(box.colour);
        // Light from above: tops full, sides a little darker, bottoms darkest, so the boxes read without a texture.
        const Color side = Color(c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, 1.0f);
        // Only the three colour channels are scaled, alpha stays 1. A red of 0.5 becomes 0.41 on
        // the sides and 0.3 underneath.
        const Color bottom = Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1.0f);
        face(c, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});
        face(bottom, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
        face(side, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});
        face(side, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
        face(side, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
        face(side, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z});
    }
    auto mesh = std::make_shared<engine::Mesh>(pName);
    // The vertices go in before the triangles that index them, and the normals come last because
    // they are worked out from both.
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->triangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

// --- Body plans -----------------------------------------------------------------------------------------------

SBox Cube(float x0, float y0, float z0, float x1, float y1, float z1, int pColour)
{
    // The first three numbers are the lower corner and the next three the upper one; nothing here
    // sorts them, so a mirrored box has to swap its x values itself.
    return {{x0, y0, z0}, {x1, y1, z1}, pColour};
}

// Filled by position in the creature table, so the order of the fields is part of its use: scale,
// girth, skin, shirt, pants, eyes, then the arms.
struct SHumanoid
{
    float scale = 1.0f;
    float girth = 1.0f; // torso width and depth factor
    int skin, shirt, pants, eyes;
    bool armsForward = true; // the zombies' reach
};

// Stacks legs, torso and head from the ground up, so the root's origin lies at the feet. At scale
// 1 that gives 0.7 + 0.65 + 0.42 = 1.77. Girth widens the torso and moves the arms out with it,
// but leaves the head, the limbs' thickness and the legs' spacing alone.
std::vector<SPart> Humanoid(const SHumanoid& h)
{
    const float s = h.scale, g = h.girth;
    const float legH = 0.7f * s, torsoH = 0.65f * s, headS = 0.42f * s;
    const float tw = 0.26f * s * g, td = 0.14f * s * g;
    // The face looks along +z: the eyes are thin boxes that stand 0.01 out from the head's front.
    // Arms and legs hang down from their pivots, so a turn about the pivot swings them from
    // shoulder and hip.
    return {
        {"Body", "", {0, legH, 0}, {Cube(-tw, 0, -td, tw, torsoH, td, h.shirt)}},
        {"Head", "Body", {0, torsoH, 0},
         {Cube(-headS / 2, 0, -headS / 2, headS / 2, headS, headS / 2, h.skin),
          Cube(-headS * 0.32f, headS * 0.5f, headS / 2, -headS * 0.12f, headS * 0.65f, headS / 2 + 0.01f, h.eyes),
          Cube(headS * 0.12f, headS * 0.5f, headS / 2, headS * 0.32f, headS * 0.65f, headS / 2 + 0.01f, h.eyes)}},
        {"ArmL", "Body", {-tw - 0.08f * s, torsoH - 0.06f * s, 0},
         {Cube(-0.08f * s, -0.62f * s, -0.08f * s, 0.08f * s, 0.06f * s, 0.08f * s, h.skin)}},
        {"ArmR", "Body", {tw + 0.08f * s, torsoH - 0.06f * s, 0},
         {Cube(-0.08f * s, -0.62f * s, -0.08f * s, 0.08f * s, 0.06f * s, 0.08f * s, h.skin)}},
        {"LegL", "", {-0.11f * s, legH, 0}, {Cube(-0.1f * s, -legH, -0.1f * s, 0.1f * s, 0, 0.1f * s, h.pants)}},
        {"LegR", "", {0.11f * s, legH, 0}, {Cube(-0.1f * s, -legH, -0.1f * s, 0.1f * s, 0, 0.1f * s, h.pants)}},
    };
}

// Also filled by position: trunk length, height and width, leg length, head size, four colours
// and, where wanted, the neck.
struct SQuadruped
{
    float length, height, width; // the trunk
    float legLength, headSize;
    // coat colours the trunk and the neck, face the head, and accent the snout box in front of it.
    int coat, legs, face, accent;
    float neck = 0.0f; // a long neck raises the head (horse, camel, doe)
};

// Sets the trunk on top of the legs and the head at its front end, +z, three quarters of the way
// up plus the neck. The feet come out at height 0, as in Humanoid.
std::vector<SPart> Quadruped(const SQuadruped& q)
{
    const float l = q.length, w = q.width, hs = q.headSize;
    // Half a leg's width is taken off in x, so the legs' outer sides are flush with the trunk. The
    // bear, 0.8 wide and 1.3 long, gets its legs at x = 0.32 and z = 0.55 either side of the
    // middle.
    const float lx = w / 2 - 0.08f, lz = l / 2 - 0.1f, lw = 0.08f;
    std::vector<SPart> parts = {
        {"Body", "", {0, q.legLength, 0}, {Cube(-w / 2, 0, -l / 2, w / 2, q.height, l / 2, q.coat)}},
        {"Head", "Body", {0, q.height * 0.75f + q.neck, l / 2},
         {Cube(-hs / 2, -hs / 2, -0.05f, hs / 2, hs / 2, hs, q.face),
          Cube(-hs * 0.3f, -hs * 0.45f, hs, hs * 0.3f, -hs * 0.05f, hs + 0.08f, q.accent)}},
    };
    // parts[1] is the head, so the head must stay second in the list above. The neck box belongs
    // to the head and turns with it; it reaches down past the neck's length into the trunk, for
    // the horse 0.45 + 0.102 = 0.552 below the head's pivot.
    if (q.neck > 0.0f)
        parts[1].boxes.push_back(Cube(-hs * 0.3f, -q.neck - hs * 0.3f, -0.1f, hs * 0.3f, 0.0f, hs * 0.4f, q.coat));
    const float ll = q.legLength;
    // In the names F is +z, B is -z, L is -x and R is +x; QuadGait and QuadClips address the legs
    // by these names.
    for (auto [name, x, z] : {std::tuple{"LegFL", -lx, lz}, std::tuple{"LegFR", lx, lz}, std::tuple{"LegBL", -lx, -lz},
                              std::tuple{"LegBR", lx, -lz}})
        parts.push_back({name, "", {x, ll, z}, {Cube(-lw, -ll, -lw, lw, 0, lw, q.legs)}});
    return parts;
}

// --- Clips --------------------------------------------------------------------------------------------------

using engine::AnimatedProperty;

// The legs swing half a turn apart, and each arm shares its phase with the opposite leg, as in a
// normal walk. With the arms held forward they only sway around the raised position.
std::vector<SSwing> BipedGait(float pLegs, float pArms, bool pArmsForward)
{
    // A negative turn about x lifts a hanging arm to the front, so -80 degrees holds it a little
    // below level.
    const float reach = pArmsForward ? -80.0f : 0.0f;
    return {{"LegL", AnimatedProperty::LocalEulerX, pLegs, 0.0f},
            {"LegR", AnimatedProperty::LocalEulerX, pLegs, 0.5f},
            {"ArmL", AnimatedProperty::LocalEulerX, pArms, 0.5f, reach},
            {"ArmR", AnimatedProperty::LocalEulerX, pArms, 0.0f, reach}};
}

// Pairs the legs diagonally, front left with back right, and sets the other pair half a turn
// later. The head nods by 4 degrees a quarter turn ahead of the first pair.
std::vector<SSwing> QuadGait(float pLegs)
{
    return {{"LegFL", AnimatedProperty::LocalEulerX, pLegs, 0.0f},
            {"LegBR", AnimatedProperty::LocalEulerX, pLegs, 0.0f},
            {"LegFR", AnimatedProperty::LocalEulerX, pLegs, 0.5f},
            {"LegBL", AnimatedProperty::LocalEulerX, pLegs, 0.5f},
            {"Head", AnimatedProperty::LocalEulerX, 4.0f, 0.25f}};
}

// Returns the clips in the order Idle, Walk, Run, Attack, Eat; the chicken changes some of them by
// index, so this order must hold. A negative pHitTime gives an attack without an event, and a real
// one should lie within pAttackLength.
std::vector<SClip> BipedClips(bool pArmsForward, float pStride, float pAttackLength, float pHitTime, bool pArcher)
{
    const float reach = pArmsForward ? -80.0f : 0.0f;
    SClip attack{"Attack", pAttackLength, true, {}, pHitTime, pArcher ? "Shoot" : "OnAttackAnimation"};
    if (pArcher)
        // Draw and loose: the bow arm raised and held, the string arm pulled back.
        attack.swings = {{"ArmL", AnimatedProperty::LocalEulerX, 6.0f, 0.0f, -90.0f},
                         {"ArmR", AnimatedProperty::LocalEulerX, 25.0f, 0.0f, -75.0f}};
    else
        // Both arms come down on the target at the hit moment.
        attack.swings = {{"ArmL", AnimatedProperty::LocalEulerX, 45.0f, 0.0f, reach - 30.0f},
                         {"ArmR", AnimatedProperty::LocalEulerX, 45.0f, 0.0f, reach - 30.0f},
                         {"Body", AnimatedProperty::LocalEulerX, 8.0f, 0.0f, 6.0f}};
    // The idle arms carry a curve about x beside the sideways one about z, so a reaching zombie
    // keeps its arms near -80 degrees while they sway. The sideways curves run in opposite phase,
    // which mirrors them left and right.
    return {
        {"Idle", 2.4f, true, {{"ArmL", AnimatedProperty::LocalEulerZ, 3.0f, 0.0f, pArmsForward ? 0.0f : -2.0f},
                               {"ArmR", AnimatedProperty::LocalEulerZ, 3.0f, 0.5f, pArmsForward ? 0.0f : 2.0f},
                               {"ArmL", AnimatedProperty::LocalEulerX, 2.0f, 0.0f, reach},
                               {"ArmR", AnimatedProperty::LocalEulerX, 2.0f, 0.0f, reach},
                               {"Head", AnimatedProperty::LocalEulerX, 3.0f, 0.25f}}},
        {"Walk", 1.1f, true, BipedGait(pStride, pArmsForward ? 8.0f : pStride, pArmsForward)},
        {"Run", 0.7f, true, BipedGait(pStride * 1.5f, pArmsForward ? 14.0f : pStride * 1.4f, pArmsForward)},
        attack,
        {"Eat", 1.5f, true, {{"Head", AnimatedProperty::LocalEulerX, 10.0f, 0.0f, 20.0f}}},
    };
}

// Has the same clip order as BipedClips. Without pBites the attack still plays, but its event time
// becomes -1 and BuildController leaves the event out.
std::vector<SClip> QuadClips(float pStride, float pAttackLength, float pHitTime, bool pBites)
{
    SClip attack{"Attack", pAttackLength, true,
                 {{"Head", AnimatedProperty::LocalEulerX, 25.0f, 0.0f, 10.0f},
                  {"LegFL", AnimatedProperty::LocalEulerX, 30.0f, 0.0f, -20.0f},
                  {"LegFR", AnimatedProperty::LocalEulerX, 30.0f, 0.1f, -20.0f}},
                 pBites ? pHitTime : -1.0f, pBites ? "OnAttackAnimation" : ""};
    return {
        {"Idle", 3.0f, true, {{"Head", AnimatedProperty::LocalEulerX, 5.0f, 0.0f}, {"Head", AnimatedProperty::LocalEulerY, 8.0f, 0.3f}}},
        {"Walk", 1.0f, true, QuadGait(pStride)},
        {"Run", 0.55f, true, QuadGait(pStride * 1.6f)},
        attack,
        // Grazing: the head goes down to the grass and nibbles.
        {"Eat", 2.0f, true, {{"Head", AnimatedProperty::LocalEulerX, 6.0f, 0.0f, 55.0f}}},
    };
}

// A clip curve: a sine swing sampled in eight keys over the clip's length.
engine::AnimationCurveBinding Curve(const std::string& pPath, const SSwing& pSwing, float pLength)
{
    engine::AnimationCurveBinding binding;
    binding.path = pPath;
    binding.property = pSwing.axis;
    // The loop includes i = 8, so there are nine keys and the last repeats the first one's value,
    // which lets a looping clip close without a jump. For a zombie's left leg in Walk, 1.1 s long
    // with amplitude 28, the keys lie 0.1375 s apart and reach 28 at 0.275 s and -28 at 0.825 s.
    constexpr int kKeys = 8;
    for (int i = 0; i <= kKeys; ++i)
    {
        const float t = static_cast<float>(i) / kKeys;
        binding.curve.AddKey(t * pLength,
                             pSwing.offset + pSwing.amplitude * std::sin((t + pSwing.phase) * 2.0f * 3.14159265f));
    }
    return binding;
}

// Turns each clip into a state with its curves and event, then adds the transitions that let game
// code switch states by parameter. pClimbing may be true only if the clips include both Climbing
// and Walk, as the two extra transitions name them.
std::shared_ptr<engine::AnimatorController> BuildController(const std::string& pName, const std::vector<SPart>& pParts,
                                                            const std::vector<SClip>& pClips, bool pClimbing)
{
    auto controller = std::make_shared<engine::AnimatorController>(pName);
    // These five are added for every creature, and a clip's own name is its condition below, so a
    // clip with a name outside this list would refer to a missing parameter.
    for (const char* trigger : {"Idle", "Walk", "Attack", "Run", "Eat"})
        controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    // A bool, not a trigger, because both of its values are needed: true enters the climbing state
    // and false leaves it.
    if (pClimbing) controller->AddParameter("Climbing", engine::AnimatorParameterType::Bool);
    // Builds the path from the animator's object, the creature's root, down to the part: Head
    // under Body gives Model/Body/Head, and LegL with no parent gives Model/LegL. A name not found
    // in the list is taken as a direct child of Model.
    auto pathOf = [&pParts](const std::string& pPart)
    {
        for (const SPart& part : pParts)
            if (part.name == pPart) return "Model/" + (part.parent.empty() ? "" : part.parent + "/") + part.name;
        return std::string("Model/") + pPart;
    };
    for (const SClip& clip : pClips)
    {
        engine::AnimatorState& state = controller->AddState(clip.name, clip.length);
        state.loop = clip.loop;
        for (const SSwing& swing : clip.swings) state.curves.push_back(Curve(pathOf(swing.part), swing, clip.length));
        if (clip.eventTime >= 0.0f) state.events.push_back({clip.eventTime, clip.eventName, "", 0, 0.0f});
    }
    // Climbing is passed over here because it hangs on the bool and gets its own transitions
    // below; the others can be entered from whatever state is running.
    for (const SClip& clip : pClips)
        if (clip.name != "Climbing")
            controller->AddAnyStateTransition(clip.name).conditions.push_back({engine::AnimatorConditionMode::If, clip.name, 0.0f});
    if (pClimbing)
    {
        controller->AddAnyStateTransition("Climbing").conditions.push_back({engine::AnimatorConditionMode::If, "Climbing", 0.0f});
        // When the bool drops, the creature goes back to walking without needing a separate Walk
        // trigger.
        controller->AddTransition("Climbing", "Walk").conditions.push_back({engine::AnimatorConditionMode::IfNot, "Climbing", 0.0f});
    }
    return controller;
}

// --- Creatures ----------------------------------------------------------------------------------------------

struct SCreature
{
    // Gives the template path, the pool id, the material name and npcType, so each record needs a
    // type of its own.
    ENpcType type;
    std::vector<SPart> parts;
    std::vector<SClip> clips;
    Vector3 bodySize;    // the main box: width, height, length
    Vector3 headCentre;  // the head's hit box, in the root's space
    // The edge of a cube, used on all three axes.
    float headSize;
    // Called at the end of BuildCreature. It may cast to a derived class, so that cast has to
    // agree with the behaviour chosen below.
    std::function<void(CNpcBase&)> values;
    // Records that leave this out, such as the zombies, the bear and the dog, become plain
    // enemies.
    enum EClass { Animal, Grazer, Chicken, Enemy, Archer, Spider, Bee } behaviour = Enemy;
    // Adds the Climbing parameter and its transitions; only the spider sets it.
    bool climbing = false;
};

// Made on the first call and then shared by every creature, so changing it through one of them
// changes it for the rest.
std::shared_ptr<engine::Material> HitMaterial()
{
    static const auto material = []
    {
        auto m = std::make_shared<engine::Material>("Transparent");
        m->name = "NpcHit";
        m->color(Color(1.0f, 0.1f, 0.1f, 0.45f));
        return m;
    }();
    return material;
}

// Writes the values that friendly and hostile creatures have in common. Walk speed comes before
// run speed in the arguments, and the jump speed is the same for each kind.
void SetBase(CNpcBase& n, std::int16_t pHealth, std::int16_t pArmor, float pWalk, float pRun, EMovingType pMove,
             CPosition3 pSize, std::vector<SReward> pRewards, TolvarEngine::RangedFloat pSounds)
{
    n.maxHealth = pHealth;
    n.armor = pArmor;
    n.walkMovement = pWalk;
    n.runMovement = pRun;
    n.movingType = pMove;
    n.size = pSize;
    n.rewards = std::move(pRewards);
    n.soundTimer = pSounds;
    n.jumpSpeed = 1.05f;
}

// Adds what only the hostile kinds have, after SetBase. The damage goes into the damage info
// twice, as its first and last argument, so both change together; the 120 degree view angle is
// fixed for these kinds.
void SetEnemy(CEnemyNpc& e, int pDamage, float pRange, float pSight, float pNightAdd, float pNightRate, float pForce)
{
    e.damageInfo = DamageInfo(pDamage, EWeaponType::Hand, pForce, DamageSource::None(), pDamage);
    e.damageRange = pRange;
    e.visibilityRange = pSight;
    e.visibilityIncreaseAtNight = pNightAdd;
    e.nightSpeedRate = pNightRate;
    e.visibilityAngle = 120.0f;
}

// Builds the whole table anew on each call and hands it over by value, so the caller is free to
// move the records out. The value functions that use arguments of a helper copy them, because they
// run long after the helper has returned.
std::vector<SCreature> Creatures()
{
    std::vector<SCreature> all;
    using EM = EMovingType;
    // Zombies: green skin, torn clothes, arms held out; stronger kinds are bigger and harder.
    auto zombie = [&](ENpcType pType, SHumanoid pLook, std::int16_t pHealth, std::int16_t pArmor, float pWalk,
                      int pDamage, float pHitTime, std::vector<SReward> pRewards)
    {
        // The hit sizes follow the look. The scale 1.15 and girth 1.55 of the fat zombie give a
        // box about 1.07 wide, 2.07 high and 0.89 deep, with the head's centre at 1.79. At scale 1
        // the head's centre is 0.7 + 0.65 + 0.21 = 1.56.
        all.push_back({pType, Humanoid(pLook), BipedClips(true, 28.0f, 1.0f, pHitTime, false),
                       {0.6f * pLook.scale * pLook.girth, 1.8f * pLook.scale, 0.5f * pLook.scale * pLook.girth},
                       {0, 1.56f * pLook.scale, 0}, 0.44f * pLook.scale,
                       [=](CNpcBase& n)
                       {
                           // Running is 2.2 times the walking speed, so the first zombie goes from
                           // 0.018 to about 0.04.
                           SetBase(n, pHealth, pArmor, pWalk, pWalk * 2.2f, EM::TwoLegs, {1, 1, 2}, pRewards, {8.0f, 16.0f});
                           SetEnemy(static_cast<CEnemyNpc&>(n), pDamage, 0.9f, 12.0f, 10.0f, 1.25f, 0.15f);
                       }});
    };
    zombie(ENpcType::Zombie, {1.0f, 1.0f, 0x6f9a4f, 0x3f6a8f, 0x3b3552, 0x1b1b1b}, 20, 0, 0.018f, 3, 0.55f,
           {{T::Meat, 1, 0.5f}, {T::Seed, 1, 0.2f}});
    zombie(ENpcType::ZombieBasicPro, {1.05f, 1.0f, 0x5d8a45, 0x7a2f2f, 0x2f2f2f, 0xb01010}, 28, 25, 0.02f, 4, 0.5f,
           {{T::Meat, 1, 0.6f}, {T::Iron, 1, 0.15f}});
    zombie(ENpcType::ZombieFatBoy, {1.15f, 1.55f, 0x7ba457, 0x9a8a4a, 0x4a3a2a, 0x1b1b1b}, 45, 10, 0.013f, 6, 0.62f,
           {{T::Meat, 2, 0.7f}, {T::RoastedMeat, 1, 0.1f}});
    // The archer: a lean bony figure that keeps its distance.
    all.push_back({ENpcType::Skeleton, Humanoid({1.0f, 0.75f, 0xdcd8c8, 0xc8c4b2, 0xb8b4a4, 0x202020, false}),
                   BipedClips(false, 30.0f, 1.6f, 1.1f, true), {0.5f, 1.8f, 0.4f}, {0, 1.56f, 0}, 0.44f,
                   [](CNpcBase& n)
                   {
                       SetBase(n, 18, 5, 0.02f, 0.035f, EM::TwoLegs, {1, 1, 2},
                               {{T::StoneArrow, 3, 0.6f}, {T::StoneBow, 1, 0.05f}}, {10.0f, 18.0f});
                       auto& e = static_cast<CEnemyNpc&>(n);
                       // The direct damage is 0 and the range is 9, ten times a zombie's; the
                       // attack clip raises Shoot instead of OnAttackAnimation.
                       SetEnemy(e, 0, 9.0f, 16.0f, 8.0f, 1.1f, 0.0f);
                       e.damageHeight = 1.45f;
                       // This cast holds because the record ends in SCreature::Archer, for which
                       // BuildCreature adds a CShootingEnemy.
                       static_cast<CShootingEnemy&>(n).arrowType = T::StoneArrow;
                   },
                   SCreature::Archer});
    // The bear: heavy, slow to turn, hits hard.
    all.push_back({ENpcType::Bear,
                   Quadruped({1.3f, 0.75f, 0.8f, 0.45f, 0.5f, 0x5a3d26, 0x4a3020, 0x5a3d26, 0x2a1c12}),
                   QuadClips(24.0f, 1.2f, 0.7f, true), {0.85f, 1.25f, 1.35f}, {0, 0.95f, 0.85f}, 0.5f,
                   [](CNpcBase& n)
                   {
                       SetBase(n, 40, 15, 0.016f, 0.045f, EM::FourLegs, {1, 1, 2}, {{T::Meat, 3, 0.9f}}, {9.0f, 20.0f});
                       SetEnemy(static_cast<CEnemyNpc&>(n), 7, 1.1f, 11.0f, 8.0f, 1.2f, 0.25f);
                   }});
    // The dog: small, quick, bites often.
    all.push_back({ENpcType::FingerDog,
                   Quadruped({0.8f, 0.4f, 0.4f, 0.35f, 0.34f, 0xc9c0b0, 0xb0a898, 0xd8cfc0, 0x7a2020}),
                   QuadClips(35.0f, 0.7f, 0.4f, true), {0.45f, 0.8f, 0.85f}, {0, 0.6f, 0.55f}, 0.34f,
                   [](CNpcBase& n)
                   {
                       SetBase(n, 14, 0, 0.025f, 0.06f, EM::FourLegs, {1, 1, 2}, {{T::Meat, 1, 0.4f}}, {6.0f, 12.0f});
                       SetEnemy(static_cast<CEnemyNpc&>(n), 2, 0.8f, 14.0f, 10.0f, 1.3f, 0.1f);
                   }});
    // The spider: a wide low body on eight legs; climbs walls.
    {
        std::vector<SPart> parts = {
            {"Body", "", {0, 0.35f, 0}, {Cube(-0.45f, 0, -0.55f, 0.45f, 0.4f, 0.2f, 0x2b2222), Cube(-0.3f, 0.02f, 0.2f, 0.3f, 0.32f, 0.45f, 0x3a2a2a)}},
            {"Head", "Body", {0, 0.18f, 0.45f}, {Cube(-0.22f, -0.14f, 0, 0.22f, 0.16f, 0.25f, 0x332626), Cube(-0.15f, 0.0f, 0.25f, -0.05f, 0.08f, 0.26f, 0xd01818), Cube(0.05f, 0.0f, 0.25f, 0.15f, 0.08f, 0.26f, 0xd01818)}}};
        for (int i = 0; i < 4; ++i)
            for (int side : {-1, 1})
            {
                // The four pairs sit at z = 0.25, 0.03, -0.19 and -0.41, front to back.
                const float z = 0.25f - 0.22f * static_cast<float>(i);
                const std::string name = std::string(side < 0 ? "LegL" : "LegR") + std::to_string(i);
                // Picks the side the leg points to while keeping the smaller x first: the upper
                // leg runs from -0.9 to 0 on the left and from 0 to 0.9 on the right.
                const float x0 = side < 0 ? -1.0f : 0.0f, x1 = side < 0 ? 0.0f : 1.0f;
                // The pivot is 0.45 above the ground and the lower leg hangs 0.45 from it, so the
                // feet just touch the ground.
                parts.push_back({name, "", {0.4f * static_cast<float>(side), 0.45f, z},
                                 {Cube(0.9f * x0, -0.05f, -0.04f, 0.9f * x1, 0.03f, 0.04f, 0x1f1818),
                                  Cube(side < 0 ? -0.9f : 0.82f, -0.45f, -0.04f, side < 0 ? -0.82f : 0.9f, 0.0f, 0.04f, 0x1f1818)}});
            }
        // Turns the legs about y, which sweeps them forward and back. The phase alternates along
        // each side and across the body: LegL0 and LegR1 start at 0, LegR0 and LegL1 at half a
        // turn.
        auto legs = [](float pAmplitude)
        {
            std::vector<SSwing> swings;
            for (int i = 0; i < 4; ++i)
                for (int side : {-1, 1})
                    swings.push_back({std::string(side < 0 ? "LegL" : "LegR") + std::to_string(i), AnimatedProperty::LocalEulerY,
                                      pAmplitude, 0.5f * static_cast<float>((i + (side < 0 ? 0 : 1)) % 2)});
            return swings;
        };
        std::vector<SClip> clips = {
            {"Idle", 2.0f, true, {{"Head", AnimatedProperty::LocalEulerY, 6.0f, 0.0f}}},
            {"Walk", 0.6f, true, legs(18.0f)},
            {"Run", 0.4f, true, legs(25.0f)},
            {"Attack", 0.8f, true, {{"Head", AnimatedProperty::LocalEulerX, 20.0f, 0.0f, 8.0f}, {"Body", AnimatedProperty::LocalEulerX, 6.0f, 0.0f}}, 0.45f, "OnAttackAnimation"},
            {"Eat", 1.5f, true, {{"Head", AnimatedProperty::LocalEulerX, 8.0f, 0.0f, 15.0f}}},
            {"Climbing", 0.6f, true, legs(22.0f)},
        };
        // The last value, true, is the climbing flag; it needs the Climbing clip above.
        all.push_back({ENpcType::ZombieSpider, parts, clips, {1.2f, 0.8f, 1.0f}, {0, 0.55f, 0.55f}, 0.36f,
                       [](CNpcBase& n)
                       {
                           SetBase(n, 24, 5, 0.024f, 0.05f, EM::FourLegs, {2, 1, 2}, {{T::Seed, 2, 0.5f}}, {7.0f, 14.0f});
                           SetEnemy(static_cast<CEnemyNpc&>(n), 3, 1.0f, 14.0f, 10.0f, 1.3f, 0.1f);
                       },
                       SCreature::Spider, true});
    }
    // The bee: a striped body between beating wings; flies.
    {
        std::vector<SPart> parts = {
            {"Body", "", {0, 0.6f, 0}, {Cube(-0.18f, -0.16f, -0.3f, 0.18f, 0.16f, 0.12f, 0xe8b820), Cube(-0.185f, -0.165f, -0.18f, 0.185f, 0.165f, -0.1f, 0x201a10), Cube(-0.185f, -0.165f, -0.02f, 0.185f, 0.165f, 0.04f, 0x201a10), Cube(-0.03f, -0.03f, -0.42f, 0.03f, 0.03f, -0.3f, 0x151515)}},
            {"Head", "Body", {0, 0.02f, 0.12f}, {Cube(-0.13f, -0.12f, 0, 0.13f, 0.13f, 0.16f, 0x201a10), Cube(-0.12f, 0.0f, 0.16f, -0.04f, 0.08f, 0.17f, 0x8a1010), Cube(0.04f, 0.0f, 0.16f, 0.12f, 0.08f, 0.17f, 0x8a1010)}},
            {"WingL", "Body", {-0.1f, 0.16f, -0.05f}, {Cube(-0.45f, 0, -0.12f, 0, 0.02f, 0.12f, 0xd8e8f0)}},
            {"WingR", "Body", {0.1f, 0.16f, -0.05f}, {Cube(0, 0, -0.12f, 0.45f, 0.02f, 0.12f, 0xd8e8f0)}}};
        // The position curve sets the body's height outright, so its offset repeats the body's
        // pivot height of 0.6; without it the body would sink to the ground. pRate scales only the
        // bobbing: 1.5 moves it between 0.54 and 0.66. The wings turn in opposite phase, which
        // raises both tips together because they point to opposite sides.
        auto buzz = [](float pRate)
        {
            return std::vector<SSwing>{{"WingL", AnimatedProperty::LocalEulerZ, 35.0f, 0.0f}, {"WingR", AnimatedProperty::LocalEulerZ, 35.0f, 0.5f},
                                       {"Body", AnimatedProperty::LocalPositionY, 0.04f * pRate, 0.0f, 0.6f}};
        };
        std::vector<SClip> clips = {
            {"Idle", 0.2f, true, buzz(1.0f)}, {"Walk", 0.2f, true, buzz(1.0f)}, {"Run", 0.15f, true, buzz(1.5f)},
            {"Attack", 0.9f, true, {{"WingL", AnimatedProperty::LocalEulerZ, 35.0f, 0.0f}, {"WingR", AnimatedProperty::LocalEulerZ, 35.0f, 0.5f},
                                     {"Body", AnimatedProperty::LocalEulerX, 30.0f, 0.0f, 10.0f}}, 0.5f, "OnAttackAnimation"},
            {"Eat", 0.2f, true, buzz(0.5f)}};
        all.push_back({ENpcType::ZombieBee, parts, clips, {0.5f, 0.5f, 0.6f}, {0, 0.62f, 0.2f}, 0.28f,
                       [](CNpcBase& n)
                       {
                           SetBase(n, 10, 0, 0.028f, 0.05f, EM::Flying, {1, 1, 2}, {{T::Seed, 1, 0.3f}}, {4.0f, 9.0f});
                           SetEnemy(static_cast<CEnemyNpc&>(n), 2, 0.9f, 13.0f, 8.0f, 1.2f, 0.05f);
                       },
                       SCreature::Bee});
    }
    // Farm and wild animals: passive, they wander and graze.
    auto animal = [&](ENpcType pType, SQuadruped pLook, float pStride, std::int16_t pHealth, float pWalk,
                      std::vector<SReward> pRewards, bool pGrazes)
    {
        // Sizes the boxes from the look, so a new animal needs no separate numbers. The sheep has
        // 0.35 + 0.6 = 0.95 here, and its body box becomes 0.65 wide, 1.086 high and 1.05 long,
        // with the head's centre at height 0.8 and 0.645 to the front.
        const float h = pLook.legLength + pLook.height + pLook.neck;
        // Passing false for the bite leaves the attack clip without a hit event, so the hit time
        // of 0.5 is not used.
        all.push_back({pType, Quadruped(pLook), QuadClips(pStride, 1.0f, 0.5f, false),
                       {pLook.width + 0.05f, h + pLook.headSize * 0.4f, pLook.length + 0.1f},
                       {0, pLook.legLength + pLook.height * 0.75f + pLook.neck, pLook.length / 2 + pLook.headSize / 2},
                       pLook.headSize,
                       [=](CNpcBase& n) { SetBase(n, pHealth, 0, pWalk, pWalk * 3.0f, EM::FourLegs, {1, 1, 2}, pRewards, {10.0f, 25.0f}); },
                       pGrazes ? SCreature::Grazer : SCreature::Animal});
    };
    animal(ENpcType::Sheep, {0.95f, 0.6f, 0.6f, 0.35f, 0.34f, 0xeeeee6, 0x3a3430, 0x3a3430, 0x2a2420}, 26.0f, 8, 0.012f,
           {{T::Meat, 1, 0.8f}}, true);
    animal(ENpcType::Cow, {1.25f, 0.7f, 0.75f, 0.5f, 0.42f, 0x5a4030, 0x3a2a20, 0xe8e0d8, 0xe8b0a8}, 22.0f, 12, 0.011f,
           {{T::Meat, 2, 0.9f}}, true);
    // The only one of these six that passes false for grazing, so it gets a CFriendlyNpc whose
    // eatsGrass is not set here.
    animal(ENpcType::Pig, {0.95f, 0.5f, 0.55f, 0.25f, 0.38f, 0xf0a8a0, 0xe09890, 0xf0b0a8, 0xd07878}, 30.0f, 9, 0.012f,
           {{T::Meat, 2, 0.9f}}, false);
    // The tenth number is the neck; it raises the head and also enters the height of the body box,
    // here 0.75 + 0.6 + 0.45 + 0.136 = 1.936.
    animal(ENpcType::Horse, {1.4f, 0.6f, 0.5f, 0.75f, 0.34f, 0x8a5a32, 0x6a4226, 0x8a5a32, 0x2a1a10, 0.45f}, 24.0f, 15, 0.016f,
           {{T::Meat, 2, 0.6f}}, true);
    animal(ENpcType::Doe, {1.0f, 0.5f, 0.38f, 0.65f, 0.3f, 0xa87a4a, 0x8a6038, 0xb88a5a, 0xf0e8d8, 0.35f}, 28.0f, 8, 0.016f,
           {{T::Meat, 1, 0.7f}}, true);
    animal(ENpcType::Camel, {1.35f, 0.65f, 0.55f, 0.85f, 0.32f, 0xc8a068, 0xb08850, 0xc8a068, 0x8a6a40, 0.55f}, 20.0f, 16, 0.012f,
           {{T::Meat, 2, 0.6f}}, true);
    // The chicken: a small two-legged bird with flapping wings.
    {
        // The wings are named ArmL and ArmR so that the biped clips find them.
        std::vector<SPart> parts = {
            {"Body", "", {0, 0.28f, 0}, {Cube(-0.16f, 0, -0.2f, 0.16f, 0.28f, 0.18f, 0xf4f0e8)}},
            {"Head", "Body", {0, 0.26f, 0.14f}, {Cube(-0.09f, 0, -0.06f, 0.09f, 0.2f, 0.1f, 0xf4f0e8), Cube(-0.04f, 0.07f, 0.1f, 0.04f, 0.11f, 0.16f, 0xe8a020), Cube(-0.03f, 0.0f, 0.1f, 0.03f, 0.06f, 0.12f, 0xd02020)}},
            {"ArmL", "Body", {-0.17f, 0.24f, 0}, {Cube(-0.04f, -0.18f, -0.14f, 0, 0, 0.12f, 0xe8e4da)}},
            {"ArmR", "Body", {0.17f, 0.24f, 0}, {Cube(0, -0.18f, -0.14f, 0.04f, 0, 0.12f, 0xe8e4da)}},
            {"LegL", "", {-0.07f, 0.28f, 0}, {Cube(-0.02f, -0.28f, -0.02f, 0.02f, 0, 0.02f, 0xe8a020)}},
            {"LegR", "", {0.07f, 0.28f, 0}, {Cube(-0.02f, -0.28f, -0.02f, 0.02f, 0, 0.02f, 0xe8a020)}}};
        // The changes below go by index: 1 is Walk, 2 Run, 3 Attack and 4 Eat. The hit time of -1
        // means the attack raises no event.
        std::vector<SClip> clips = BipedClips(false, 35.0f, 1.0f, -1.0f, false);
        clips[3].eventTime = -1.0f;
        // Turns the arm swings, found by the start of their names, from x to z, so the wings flap
        // sideways; amplitude and phase stay as the gait set them.
        for (SSwing& swing : clips[1].swings)
            if (swing.part.rfind("Arm", 0) == 0) swing.axis = AnimatedProperty::LocalEulerZ;
        // Replaces the whole swing: the run's arm amplitude of 35 * 1.4 = 49 becomes 40, the
        // offset falls back to 0 and only the phase is kept.
        for (SSwing& swing : clips[2].swings)
            if (swing.part.rfind("Arm", 0) == 0) swing = {swing.part, AnimatedProperty::LocalEulerZ, 40.0f, swing.phase};
        // Pecks between 25 and 75 degrees down, deeper than the 10 to 30 of the biped clip it
        // replaces.
        clips[4].swings = {{"Head", AnimatedProperty::LocalEulerX, 25.0f, 0.0f, 50.0f}};
        all.push_back({ENpcType::Chicken, parts, clips, {0.35f, 0.7f, 0.42f}, {0, 0.64f, 0.16f}, 0.2f,
                       [](CNpcBase& n)
                       { SetBase(n, 4, 0, 0.01f, 0.035f, EM::TwoLegs, {1, 1, 1}, {{T::Meat, 1, 0.6f}, {T::Egg, 1, 0.3f}}, {6.0f, 15.0f}); },
                       SCreature::Chicken});
    }
    return all;
}

// Fills an empty root object from the record: pool id and physics first, then the model's parts,
// hit boxes, animator and behaviour, and finally the game values. The main box and the first
// renderer are kept along the way because the behaviour component is given them at the end.
void BuildCreature(const SCreature& pCreature, const engine::Ref<engine::GameObject>& pRoot)
{
    pRoot->SetLayer(Layer::kNPC);
    pRoot->SetTag("NPC");
    engine::Ref<CNpcPoolId> poolId = pRoot->AddComponent<CNpcPoolId>();
    poolId->poolId = pCreature.type;
    poolId->poolSize = CNpcTemplates::C_POOL_SIZE;

    engine::Ref<engine::BoxCollider> box = pRoot->AddComponent<engine::BoxCollider>();
    box->SetSize(pCreature.bodySize);
    // Raised by half its height so that the box stands on the root's origin, where the model's
    // feet are.
    box->SetCenter({0.0f, pCreature.bodySize.y * 0.5f, 0.0f});
    engine::Ref<engine::Rigidbody> body = pRoot->AddComponent<engine::Rigidbody>();
    // Mass follows the volume of the body box: a scale 1 zombie has 0.6 * 1.8 * 0.5 = 0.54, which
    // gives 32.4.
    body->SetMass(pCreature.bodySize.x * pCreature.bodySize.y * pCreature.bodySize.z * 60.0f);
    // Each physics step keeps 80 % of a knock-back, so a push dies out within a few tenths of a second.
    body->SetDrag(0.8f);
    // Keeps collisions from tipping the creature over.
    body->SetFreezeRotation(true);

    // The model: one child per part, all drawn with the creature's one material.
    engine::Ref<engine::GameObject> model = engine::GameObject::Create("Model", pRoot->transform());
    model->SetLayer(Layer::kNPC);
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->name = std::string(NpcTypeName(pCreature.type));
    engine::Ref<engine::MeshRenderer> first;
    for (const SPart& part : pCreature.parts)
    {
        // Searches below the model root for a part made in an earlier round; with an empty parent
        // the part hangs directly on the model.
        engine::Ref<engine::Transform> parent = part.parent.empty() ? model->transform() : model->transform()->Find(part.parent);
        if (!parent) parent = model->transform();
        engine::Ref<engine::GameObject> object = engine::GameObject::Create(part.name, parent);
        object->SetLayer(Layer::kNPC);
        object->transform()->SetLocalPosition(part.pivot);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(BuildMesh(NpcTypeName(pCreature.type) + std::string("/") + part.name, part.boxes));
        engine::Ref<engine::MeshRenderer> renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        // The first part is the body in each creature's list, so this is the body's renderer.
        if (!first) first = renderer;
    }

    // Arrows find creatures by these boxes; the head's strikes harder.
    auto hitBox = [&](const std::string& pName, Vector3 pCentre, Vector3 pSize, bool pHead)
    {
        // A child of the root, not of the model or its parts, so the clips don't move the hit
        // boxes with the head or body they stand for.
        engine::Ref<engine::GameObject> object = engine::GameObject::Create(pName, pRoot->transform());
        object->SetLayer(Layer::kShootCollider);
        object->transform()->SetLocalPosition(pCentre);
        engine::Ref<engine::BoxCollider> collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize(pSize);
        object->AddComponent<CNpcCollider>()->IsHead = pHead;
    };
    const Vector3 size = pCreature.bodySize;
    hitBox("HeadCollider", pCreature.headCentre, Vector3::one() * pCreature.headSize, true);
    // Covers the height from 0.1 to 0.7 of the body box. For a scale 1 zombie that is 0.18 to
    // 1.26, just below the head box, which starts at 1.34.
    hitBox("BodyCollider", {0.0f, size.y * 0.4f, 0.0f}, {size.x * 0.95f, size.y * 0.6f, size.z * 0.8f}, false);

    // Sits on the root because the curve paths begin at its child Model.
    engine::Ref<engine::Animator> animator = pRoot->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(BuildController(NpcTypeName(pCreature.type), pCreature.parts, pCreature.clips, pCreature.climbing));

    engine::Ref<CNpcBase> npc;
    // Each value of the enum has a case that sets npc; a new one without a case would leave it
    // empty for the lines after the switch.
    switch (pCreature.behaviour)
    {
    case SCreature::Archer:
        npc = pRoot->AddComponent<CShootingEnemy>();
        break;
    case SCreature::Enemy:
        npc = pRoot->AddComponent<CEnemyNpc>();
        break;
    case SCreature::Animal:
        npc = pRoot->AddComponent<CFriendlyNpc>();
        break;
    case SCreature::Grazer:
    {
        engine::Ref<CFriendlyNpc> animal = pRoot->AddComponent<CFriendlyNpc>();
        animal->eatsGrass = true;
        npc = animal;
        break;
    }
    case SCreature::Chicken:
        npc = pRoot->AddComponent<CChicken>();
        break;
    case SCreature::Spider:
        npc = pRoot->AddComponent<CSpider>();
        break;
    case SCreature::Bee:
    {
        engine::Ref<CBee> bee = pRoot->AddComponent<CBee>();
        // Once dead the bee drops as a flat box that rests on the ground.
        engine::Ref<engine::BoxCollider> fallen = pRoot->AddComponent<engine::BoxCollider>();
        fallen->SetSize({pCreature.bodySize.x, 0.2f, pCreature.bodySize.z});
        fallen->SetCenter({0.0f, 0.1f, 0.0f});
        // Starts switched off, so that a living bee collides only with its main box; the bee gets
        // hold of it through deathCollider.
        fallen->SetEnabled(false);
        bee->deathCollider = fallen;
        // Bees keep to the height of the hedges and the trees' lower crowns.
        bee->maxHeight = 3.5f;
        npc = bee;
        break;
    }
    }
    npc->npcType = pCreature.type;
    // Lies 0.05 in front of the body box and 0.15 above the feet; for a scale 1 zombie that is z =
    // 0.25 + 0.05 = 0.3.
    npc->raycastPivot = {0.0f, 0.15f, size.z * 0.5f + 0.05f};
    npc->meshRenderer = first;
    npc->mainCollider = box;
    npc->hitMaterial = HitMaterial();
    // Comes last because it writes into the component made above and, for the hostile kinds, into
    // its derived class.
    pCreature.values(*npc);
}

// Blood: a short spray of dark red drops that fall; the head's is larger.
void BuildBlood(const engine::Ref<engine::GameObject>& pRoot, bool pSmall)
{
    engine::Ref<CBloodParticlePoolId> poolId = pRoot->AddComponent<CBloodParticlePoolId>();
    poolId->poolId = pSmall ? EParticleType::BloodSmall : EParticleType::Blood;
    poolId->poolSize = 4;
    engine::Ref<engine::ParticleSystem> particles = pRoot->AddComponent<engine::ParticleSystem>();
    particles->main.duration = pSmall ? 0.6f : 0.9f;
    particles->main.loop = false;
    // With looping off as well, a spray appears only when something plays it, and then once.
    particles->main.playOnAwake = false;
    // The longest life stays below the duration in both sizes, 0.5 against 0.6 and 0.8 against
    // 0.9, so drops from the burst at time 0 are gone before the system's run ends.
    particles->main.startLifetime = engine::MinMaxValue(0.35f, pSmall ? 0.5f : 0.8f);
    particles->main.startSpeed = engine::MinMaxValue(1.0f, pSmall ? 2.2f : 3.5f);
    particles->main.startSize = engine::MinMaxValue(0.04f, pSmall ? 0.08f : 0.12f);
    particles->main.startColor = Color(0.55f, 0.02f, 0.03f, 1.0f);
    particles->main.gravityModifier = 1.0f;
    particles->main.maxParticles = 64;
    // Drops already in the air keep their own course if the object that emitted them is moved.
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // No steady stream: the drops all come from the single burst at time 0, 10 or 28 of them, well
    // under the limit of 64.
    particles->emission.rateOverTime = 0.0f;
    particles->emission.bursts = {{0.0f, pSmall ? 10 : 28}};
    particles->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape.radius = 0.08f;
    pRoot->AddComponent<engine::ParticleSystemRenderer>();
}

// Builds the arrow along z with its tip at +z, and hands its collider, body and mesh filter to the
// arrow component, which would otherwise have no reference to them.
void BuildArrow(const engine::Ref<engine::GameObject>& pRoot)
{
    pRoot->SetLayer(Layer::IgnoreRaycast);
    engine::Ref<engine::BoxCollider> box = pRoot->AddComponent<engine::BoxCollider>();
    // Spans -0.35 to 0.35 along z, so the drawn tip, which ends at 0.37, stands out of it by 0.02.
    box->SetSize({0.06f, 0.06f, 0.7f});
    engine::Ref<engine::Rigidbody> body = pRoot->AddComponent<engine::Rigidbody>();
    body->SetMass(0.05f);
    engine::Ref<engine::MeshFilter> filter = pRoot->AddComponent<engine::MeshFilter>();
    // In order: the shaft, the thicker head, and two flat vanes that cross at the tail.
    filter->SetSharedMesh(BuildMesh("Arrow", {Cube(-0.015f, -0.015f, -0.35f, 0.015f, 0.015f, 0.3f, 0x8a6a40),
                                              Cube(-0.035f, -0.035f, 0.3f, 0.035f, 0.035f, 0.37f, 0x8a8a8a),
                                              Cube(-0.05f, -0.005f, -0.35f, 0.05f, 0.005f, -0.22f, 0xe8e8e0),
                                              Cube(-0.005f, -0.05f, -0.35f, 0.005f, 0.05f, -0.22f, 0xe8e8e0)}));
    pRoot->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Unlit/Texture"));
    engine::Ref<CSceneObjectArrow> arrow = pRoot->AddComponent<CSceneObjectArrow>();
    arrow->boxCollider = box;
    arrow->body = body;
    arrow->mesh = filter;
    arrow->reflectedPower = 0.2f;
}
} // namespace

// Register uses this same path, so going through it when asking for a creature keeps both sides in
// step.
std::string CNpcTemplates::PathOf(ENpcType pType)
{
    return std::string("Npc/") + NpcTypeName(pType);
}

void CNpcTemplates::Register()
{
    for (SCreature& creature : Creatures())
    {
        // The list from Creatures is a temporary that ends with the loop, so each record moves
        // into shared ownership. The builder holds a reference to it, which keeps the record alive
        // for as long as the registry keeps the builder, however often it runs.
        auto shared = std::make_shared<SCreature>(std::move(creature));
        engine::Templates::Register(PathOf(shared->type), [shared](const engine::Ref<engine::GameObject>& pRoot)
                                    { BuildCreature(*shared, pRoot); });
    }
    engine::Templates::Register(C_ARROW, BuildArrow);
    // BuildBlood takes a second argument that the registry doesn't pass, so a lambda fixes it for
    // each size.
    engine::Templates::Register(C_BLOOD, [](const engine::Ref<engine::GameObject>& pRoot) { BuildBlood(pRoot, false); });
    engine::Templates::Register(C_BLOOD_SMALL, [](const engine::Ref<engine::GameObject>& pRoot) { BuildBlood(pRoot, true); });
}
