/*
 * Declares the functions that build the creatures and their pooled props under a given parent,
 * plus the call that registers the runner's hooks.
 */
#pragma once
// Builders behind the creature templates (registered by RegisterCreatures).
#include "wildlife/EnemyType.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

struct EnemyData;
// Declared without an underlying type, so it is int, and the full definition must agree.
enum class familyMemberType;

rt::SceneObject* BuildLion(rt::Transform* parent);
rt::SceneObject* BuildAnimal(const EnemyData& species, rt::Transform* parent);
rt::SceneObject* BuildFamilyMember(familyMemberType kind, rt::Transform* parent);

rt::SceneObject* BuildMark(rt::Transform* parent);
rt::SceneObject* BuildBlood(rt::Transform* parent);
// One builder serves both swarms: true gives fireflies, false butterflies.
rt::SceneObject* BuildSwarm(bool fireflies, rt::Transform* parent);
rt::SceneObject* BuildRabbit(rt::Transform* parent);
rt::SceneObject* BuildCoinBag(rt::Transform* parent);
rt::SceneObject* BuildEnemyFill(rt::Transform* parent);

void RegisterCreatureHooks();

}  // namespace game
