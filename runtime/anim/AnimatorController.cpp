/*
 * Turns an animator JSON document into a checked AnimatorController in which names have become
 * indices. ParseController runs the readers in a fixed order, since transitions and events look up
 * the states, and states and conditions look up the parameters, that earlier steps stored. A
 * reader reports a bad field through Fail, and the code after it relies on Fail not returning.
 * LoadController keeps results in a process-wide cache, while the registered validators run the
 * same parse, drop the result and leave the cache alone.
 */
#include "anim/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/Content.h"

namespace rt {

// Used for wording error messages; a value outside the enum gives "?" rather than a null pointer.
const char* AnimParamTypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float: return "float";
    case AnimParamType::Bool: return "bool";
    case AnimParamType::Int: return "int";
    case AnimParamType::Trigger: return "trigger";
  }
  return "?";
}

// Linear scan for an exact match. Callers must test for -1 before casting the result to size_t,
// where it would become a huge index.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == paramName) return static_cast<int>(i);
  return -1;
}

namespace anim {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Resolves a field to the index of a float parameter. The type check indexes with i, so the
// unknown name has to be rejected first.
int FloatParam(const AnimatorController& c, const ContentReader& r, std::string_view field) {
  const std::string name = r.Name(field);
  const int i = c.FindParameter(name);
  if (i < 0) r.Fail(field, "unknown parameter " + Quoted(name));
  if (c.parameters[static_cast<size_t>(i)].type != AnimParamType::Float)
    r.Fail(field, "parameter " + Quoted(name) + " is not a float");
  return i;
}

void ReadParameters(AnimatorController& c, const ContentReader& root) {
  for (const ContentReader& p : root.OptArray("parameters")) {
    p.OnlyFields({"name", "type", "default"});
    AnimParamDef d;
    d.name = p.Name("name");
    if (c.FindParameter(d.name) >= 0) p.Fail("name", "duplicate parameter " + Quoted(d.name));
    // The cast goes by position, so this list must keep the order of AnimParamType: "int" is entry
    // 2, and so is AnimParamType::Int.
    d.type = static_cast<AnimParamType>(p.Enum("type", {"float", "bool", "int", "trigger"}));
    switch (d.type) {
      case AnimParamType::Float: d.defaultValue = p.OptFloat("default", 0.0f); break;
      // Defaults of all types share one float field, which holds whole numbers exactly only up to
      // 16777216.
      case AnimParamType::Int: d.defaultValue = static_cast<float>(p.OptInt("default", 0)); break;
      // The JSON value's own type picks the reader call, so 1 and true both end up as 1.0. Has
      // comes first so that only a key that is present gets indexed.
      case AnimParamType::Bool:
        // true/false, or 0/1 as authors often write them.
        if (p.Has("default") && p.Json()["default"].is_number())
          d.defaultValue = static_cast<float>(p.Int("default", 0, 1));
        else
          d.defaultValue = p.OptBool("default", false) ? 1.0f : 0.0f;
        break;
      case AnimParamType::Trigger:
        if (p.Has("default")) p.Fail("default", "triggers start unset");
        break;
    }
    c.parameters.push_back(std::move(d));
  }
}

// ReadStates calls front() on the blend right after this, so the list must not be empty; that is
// why at least one entry is demanded.
void ReadBlend(AnimatorController& c, AnimState& s, const ContentReader& b) {
  b.OnlyFields({"parameter", "entries"});
  s.blendParam = FloatParam(c, b, "parameter");
  for (const ContentReader& e : b.Array("entries", 1)) {
    e.OnlyFields({"threshold", "clip", "length", "rootSpeed"});
    BlendEntry be;
    be.threshold = e.Float("threshold");
    be.clip = e.Name("clip");
    be.length = e.Float("length", 0.001f);
    be.rootSpeed = e.OptFloat("rootSpeed", 0.0f);
    // Strictly rising thresholds give the sorted order without a sort. With 0, 1, 1 the third
    // entry fails, because 1 <= 1.
    if (!s.blend.empty() && be.threshold <= s.blend.back().threshold)
      e.Fail("threshold", "thresholds must rise from entry to entry");
    s.blend.push_back(std::move(be));
  }
}

void ReadStates(AnimatorController& c, const ContentReader& root) {
  for (const ContentReader& r : root.Array("states", 1)) {
    r.OnlyFields({"name", "clip", "length", "loop", "rootSpeed", "speed", "speedParameter", "blend"});
    AnimState s;
    s.name = r.Name("name");
    // StateRef turns this name into -1, so a real state called "Any" could not be reached as the
    // source of a transition.
    if (s.name == "Any") r.Fail("name", "\"Any\" stands for every state and cannot name one");
    if (c.FindState(s.name) >= 0) r.Fail("name", "duplicate state " + Quoted(s.name));
    if (r.Has("blend")) {
      if (r.Has("clip") || r.Has("length") || r.Has("rootSpeed"))
        r.Fail("blend", "a blend state takes clip, length and rootSpeed from its entries");
      ReadBlend(c, s, r.Child("blend"));
      // The first entry stands in for the state's own clip and length: entries idle 2.0 and run
      // 0.8 give the state idle and 2.0. The state's rootSpeed keeps its 0.
      s.clip = s.blend.front().clip;
      s.length = s.blend.front().length;
    } else {
      s.clip = r.Name("clip");
      s.length = r.Float("length", 0.001f);
      s.rootSpeed = r.OptFloat("rootSpeed", 0.0f);
    }
    s.loop = r.OptBool("loop", false);
    s.speed = r.OptFloat("speed", 1.0f, 0.0f);
    if (r.Has("speedParameter")) s.speedParam = FloatParam(c, r, "speedParameter");
    c.states.push_back(std::move(s));
  }
}

// Gives -1 for "Any" only where allowAny is set. Elsewhere "Any" goes through the normal lookup
// and fails, since ReadStates lets no state take that name.
int StateRef(const AnimatorController& c, const ContentReader& r, std::string_view field, bool allowAny) {
  const std::string name = r.Name(field);
  if (allowAny && name == "Any") return -1;
  const int i = c.FindState(name);
  if (i < 0) r.Fail(field, "unknown state " + Quoted(name));
  return i;
}

// Ties each op to the parameter types it can test, so a mismatch is reported at load time and not
// met during play.
AnimCondition ReadCondition(const AnimatorController& c, const ContentReader& r) {
  r.OnlyFields({"param", "op", "value"});
  AnimCondition cond;
  const std::string name = r.Name("param");
  cond.param = c.FindParameter(name);
  if (cond.param < 0) r.Fail("param", "unknown parameter " + Quoted(name));
  // Another cast by position: the strings must follow the order of AnimConditionOp, so "==" as
  // entry 2 becomes Equals.
  cond.op = static_cast<AnimConditionOp>(r.Enum("op", {">", "<", "==", "!=", "true", "false", "trigger"}));
  const AnimParamType type = c.parameters[static_cast<size_t>(cond.param)].type;
  const char* typeName = AnimParamTypeName(type);
  switch (cond.op) {
    case AnimConditionOp::Greater:
    case AnimConditionOp::Less:
    case AnimConditionOp::Equals:
    case AnimConditionOp::NotEqual:
      if (type != AnimParamType::Float && type != AnimParamType::Int)
        r.Fail("op", std::string("comparisons need a float or int parameter; ") + Quoted(name) + " is a " + typeName);
      // An int parameter is compared with a whole number, so its value is read as an int before it
      // is stored as a float.
      cond.value = type == AnimParamType::Int ? static_cast<float>(r.Int("value")) : r.Float("value");
      break;
    case AnimConditionOp::True:
    case AnimConditionOp::False:
      if (type != AnimParamType::Bool)
        r.Fail("op", std::string("\"true\" and \"false\" need a bool parameter; ") + Quoted(name) + " is a " + typeName);
      if (r.Has("value")) r.Fail("value", "not used with this op");
      break;
    case AnimConditionOp::Trigger:
      if (type != AnimParamType::Trigger)
        r.Fail("op", std::string("\"trigger\" needs a trigger parameter; ") + Quoted(name) + " is a " + typeName);
      if (r.Has("value")) r.Fail("value", "not used with this op");
      break;
  }
  return cond;
}

// The closing partition is stable, so file order survives within each group: sources A, Any, B,
// Any become Any, Any, A, B. Moving entries is harmless here because states, conditions and events
// do not refer to transitions by index.
void ReadTransitions(AnimatorController& c, const ContentReader& root) {
  for (const ContentReader& r : root.OptArray("transitions")) {
    r.OnlyFields({"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimTransition t;
    t.from = StateRef(c, r, "from", true);
    t.to = StateRef(c, r, "to", false);
    for (const ContentReader& cr : r.OptArray("conditions")) t.conditions.push_back(ReadCondition(c, cr));
    // Presence is stored apart from the value, so that an exitTime of 0 differs from having none.
    t.hasExitTime = r.Has("exitTime");
    if (t.hasExitTime) t.exitTime = r.Float("exitTime", 0.0f);
    if (t.conditions.empty() && !t.hasExitTime) r.Fail("a transition needs conditions or an exitTime");
    t.duration = r.OptFloat("duration", 0.25f, 0.0f);
    t.offset = r.OptFloat("offset", 0.0f, 0.0f, 1.0f);
    t.canTransitionToSelf = r.OptBool("canTransitionToSelf", false);
    c.transitions.push_back(std::move(t));
  }
  // Transitions from any state are checked first.
  std::stable_partition(c.transitions.begin(), c.transitions.end(),
                        [](const AnimTransition& t) { return t.from < 0; });
}

void ReadEvents(AnimatorController& c, const ContentReader& root) {
  for (const ContentReader& r : root.OptArray("events")) {
    r.OnlyFields({"state", "clip", "time", "operation"});
    AnimEvent e;
    e.state = StateRef(c, r, "state", false);
    const AnimState& s = c.states[static_cast<size_t>(e.state)];
    // Upper limit for the event's time. For a blend state the named entry's length replaces it, as
    // the state's own length is only that of the first entry.
    float length = s.length;
    if (s.IsBlend()) {
      if (!r.Has("clip")) r.Fail("clip", "events of a blend state name one of its clips");
      const std::string clip = r.Name("clip");
      // The first entry with the name wins if a clip occurs twice. With idle 2.0 and run 0.8, an
      // event on run gets clip 1 and a limit of 0.8, so a time of 1.0 is refused.
      for (size_t i = 0; i < s.blend.size(); ++i)
        if (s.blend[i].clip == clip) { e.clip = static_cast<int>(i); length = s.blend[i].length; break; }
      if (e.clip < 0) r.Fail("clip", "state " + Quoted(s.name) + " has no clip " + Quoted(clip));
    } else if (r.Has("clip") && r.Name("clip") != s.clip) {
      // A single-clip state may name its clip, but only the one it plays; e.clip stays -1 either
      // way.
      r.Fail("clip", "state " + Quoted(s.name) + " plays " + Quoted(s.clip) + ", not " + Quoted(r.Name("clip")));
    }
    e.time = r.Float("time", 0.0f, length);
    e.operation = r.Name("operation");
    c.events.push_back(std::move(e));
  }
}

struct Cache {
  // The transparent comparator lets LoadController search with a string_view without building a
  // string.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Reading and validator registration both build the path here, so "player" means
// "animators/player.json" to both.
std::string FileOf(std::string_view name) { return "animators/" + std::string(name) + ".json"; }

}  // namespace

std::shared_ptr<const AnimatorController> ParseController(const ContentReader& root, std::string name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  c->file = root.File();
  root.OnlyFields({"parameters", "defaultState", "states", "transitions", "events"});
  ReadParameters(*c, root);
  ReadStates(*c, root);
  // Resolved after ReadStates because it needs the names. Index 0 is valid as a fallback since at
  // least one state is demanded.
  c->defaultState = root.Has("defaultState") ? StateRef(*c, root, "defaultState", false) : 0;
  ReadTransitions(*c, root);
  ReadEvents(*c, root);
  return c;
}

// A parse that throws leaves before the emplace, so a failure is not cached and the next call
// reads the file again. Nothing here locks the cache.
std::shared_ptr<const AnimatorController> LoadController(std::string_view name) {
  Cache& cache = TheCache();
  if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
  auto c = ParseController(Content::Read(FileOf(name)), std::string(name));
  cache.byName.emplace(std::string(name), c);
  return c;
}

// Drops only the cache's own references; a controller still held elsewhere lives on, and the next
// load parses a new one.
void ClearControllerCache() { TheCache().byName.clear(); }

void RegisterContentValidators(std::span<const std::string_view> required) {
  for (std::string_view name : required) {
    // An owned copy, because the validator captures it and may run after the caller's span is
    // gone.
    const std::string stem(name);
    Content::RegisterValidator(FileOf(stem), [stem](ContentReader& r) { ParseController(r, stem); });
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(Content::Root()) / "animators";
  // The error_code overloads make a missing or unreadable directory end the loop instead of
  // throwing. Subdirectories are not entered.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    const std::string stem = it->path().stem().string();
    Content::RegisterValidator(FileOf(stem), [stem](ContentReader& r) { ParseController(r, stem); });
  }
}

}  // namespace anim
}  // namespace rt
