// Script exposure of the small trigger components: the contact relay and its events, the
// constant mover, and the designers' contact transmitter with its event-bus entries.
#include <memory>
#include <vector>

#include "engine/Physics.h"
#include "frame/LuaValue.h"
#include "runner/TriggerScripts.h"

namespace yarv {
namespace {

using CommonEvent = TriggerTransmit::TriggerCommonEvent;

// The add/remove handle of a relay event, as the relay's own member.
TriggerScripts::ContactEvent& RelayContactEnterEvent(TriggerScripts& t) { return t.ContactEnterEvent; }
TriggerScripts::ContactEvent& RelayContactStayEvent(TriggerScripts& t) { return t.ContactStayEvent; }
TriggerScripts::ContactEvent& RelayContactExitEvent(TriggerScripts& t) { return t.ContactExitEvent; }

// A scene event that the scene left unset is made on a script's first use, so that it can be
// subscribed to (an event without handlers raises nothing).
using TransmitEvent = engine::Event<engine::SceneObject*>;
TransmitEvent& TransmitEventMade(std::shared_ptr<ParkourEvent>& e) {
  if (!e) e = std::make_shared<ParkourEvent>();
  return *e;
}
TransmitEvent& TransmitEnterEvent(TriggerTransmit& t) { return TransmitEventMade(t.enterEvent); }
TransmitEvent& TransmitExitEvent(TriggerTransmit& t) { return TransmitEventMade(t.exitEvent); }
TransmitEvent& TransmitStayEvent(TriggerTransmit& t) { return TransmitEventMade(t.stayEvent); }

std::vector<std::shared_ptr<CommonEvent>> TransmitEntries(const TriggerTransmit& t) { return t.onContactEnterEvents; }
void SetTransmitEntries(TriggerTransmit& t, std::vector<std::shared_ptr<CommonEvent>> entries) {
  t.onContactEnterEvents = std::move(entries);
}

const engine::lua::Registration kTriggerScriptsExposed([] {
  lua::Class<engine::Collider>("Collider");
  lua::Class<TriggerScripts::ContactEvent>("TriggerScripts.ContactEvent")
      .Method<&TriggerScripts::ContactEvent::Add>("Add")
      .Method<&TriggerScripts::ContactEvent::Remove>("Remove");
  lua::Class<TriggerScripts>("TriggerScripts")
      .Event<&TriggerScripts::ContactEnter>("ContactEnter")
      .Event<&TriggerScripts::ContactStay>("ContactStay")
      .Event<&TriggerScripts::ContactExit>("ContactExit")
      .Event<&TriggerScripts::CollisionEnter>("CollisionEnter")
      .Event<&TriggerScripts::CollisionStay>("CollisionStay")
      .Event<&TriggerScripts::CollisionExit>("CollisionExit")
      .Property<&RelayContactEnterEvent>("ContactEnterEvent")
      .Property<&RelayContactStayEvent>("ContactStayEvent")
      .Property<&RelayContactExitEvent>("ContactExitEvent");
  lua::Class<TriggerObjectTransformChange>("TriggerObjectTransformChange")
      .Field<&TriggerObjectTransformChange::mMoveDir>("mMoveDir")
      .Field<&TriggerObjectTransformChange::mMoveSpeed>("mMoveSpeed")
      .Field<&TriggerObjectTransformChange::mRotationSpeed>("mRotationSpeed")
      .Field<&TriggerObjectTransformChange::mRotationDir>("mRotationDir");
  lua::Class<CommonEvent>("TriggerTransmit.TriggerCommonEvent")
      .Field<&CommonEvent::eventKey>("eventKey")
      .Field<&CommonEvent::m_parsedKey>("m_parsedKey")
      .Field<&CommonEvent::m_parsed>("m_parsed")
      .Field<&CommonEvent::m_parseSuccessed>("m_parseSuccessed")
      .Method<&CommonEvent::Invoke>("Invoke");
  lua::Class<TriggerTransmit>("TriggerTransmit")
      .Event<&TransmitEnterEvent>("enterEvent")
      .Event<&TransmitExitEvent>("exitEvent")
      .Event<&TransmitStayEvent>("stayEvent")
      .Property<&TransmitEntries, &SetTransmitEntries>("onContactEnterEvents");
});

}  // namespace
}  // namespace yarv
