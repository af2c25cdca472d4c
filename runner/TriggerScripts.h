#pragma once
// Small components of the race's trigger volumes and moving objects.
//
// TriggerScripts relays the contact notifications of its object's trigger volumes to delegates,
// so that a plain object (TriggerObject) can react to contacts. TriggerObjectTransformChange
// moves and spins its object at a constant rate every physics step. TriggerTransmit, placed on
// scene objects by designers, raises scene-configured events on contact and, on entry, posts
// event-bus messages under keys named in the scene data.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/TemplateFields.h"
#include "frame/EEventKey.h"
#include "frame/GameModule.h"

namespace yarv {

// A scene-configured event with one scene-object argument. Handlers added at run time (scripts)
// take the object; the listeners wired in the scene are messages by name that the raise sends,
// with the object, to objects of the scene (no receiver required).
class ParkourEvent : public engine::Event<engine::SceneObject*> {
 public:
  struct Listener {
    engine::Ref<engine::SceneObject> target;
    std::string message;
    static auto TemplateFields() {
      return std::make_tuple(engine::TemplateField("target", &Listener::target),
                             engine::TemplateField("message", &Listener::message));
    }
  };

  std::vector<Listener> listeners;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("listeners", &ParkourEvent::listeners)); }

  // The handlers, then the listeners in list order (one whose target is gone is passed over).
  void Raise(engine::SceneObject* self) const;
};

class TriggerScripts : public GameMonoBehaviour, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "TriggerScripts";
  using TriggerEventDelegate = engine::Delegate<engine::Collider*>;

  // One of the relay's contact events as a listener sees it: it adds a delegate to, or removes
  // one from, the matching field (ContactEnter, ContactStay, ContactExit); raising stays the
  // relay's. Delegates run in the order added; removing one never added changes nothing. It is
  // part of its relay and refers to it, so neither can be copied. Its add and remove are the
  // script slots "TriggerScripts.add_ContactEnterEvent", "TriggerScripts.remove_ContactEnterEvent"
  // and so on for the other two.
  class ContactEvent {
   public:
    ContactEvent(const ContactEvent&) = delete;
    ContactEvent& operator=(const ContactEvent&) = delete;
    void Add(const TriggerEventDelegate& d);
    void Remove(const TriggerEventDelegate& d);
    // The relay's life: a script's handle refuses use once the relay is gone.
    [[nodiscard]] std::shared_ptr<engine::LifeToken> LuaLifeToken() const { return m_owner.Token(); }

   private:
    friend class TriggerScripts;
    enum class Kind : uint8_t { Enter, Stay, Exit };
    ContactEvent(TriggerScripts& owner, Kind kind) : m_owner(owner), m_kind(kind) {}
    [[nodiscard]] engine::Event<engine::Collider*>& Field() const;

    TriggerScripts& m_owner;
    Kind m_kind;
  };

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  engine::Event<engine::Collider*> ContactEnter, ContactStay, ContactExit;
  // Declared; nothing attaches to or raises them.
  engine::Event<engine::Collider*> CollisionEnter, CollisionStay, CollisionExit;

  ContactEvent ContactEnterEvent{*this, ContactEvent::Kind::Enter};
  ContactEvent ContactStayEvent{*this, ContactEvent::Kind::Stay};
  ContactEvent ContactExitEvent{*this, ContactEvent::Kind::Exit};
};

class TriggerObjectTransformChange : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "TriggerObjectTransformChange";

  [[nodiscard]] engine::Vec3 MoveDir() const;
  void SetMoveDir(engine::Vec3 v);
  [[nodiscard]] float MoveSpeed() const;
  void SetMoveSpeed(float v);
  [[nodiscard]] float RotationSpeed() const;
  void SetRotationSpeed(float v);
  [[nodiscard]] engine::Vec3 RotationDir() const;
  void SetRotationDir(engine::Vec3 v);

  // Local position += mMoveDir x mMoveSpeed x step; local Euler angles += mRotationDir x
  // mRotationSpeed x step. No limit: the object moves until it is destroyed.
  void OnFixedUpdate() override;

  engine::Vec3 mMoveDir;
  float mMoveSpeed = 0;
  float mRotationSpeed = 0;
  engine::Vec3 mRotationDir;
};

class TriggerTransmit : public GameMonoBehaviour, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "TriggerTransmit";

  // An event-bus message posted on entry under a key given by name (or decimal number). The
  // name is parsed once: a bad one logs one error and the entry stays silent.
  struct TriggerCommonEvent {
    static constexpr std::string_view kTypeName = "TriggerTransmit.TriggerCommonEvent";
    // The marker value for which nothing registers.
    static constexpr EEventKey kUnparsed = static_cast<EEventKey>(669);

    std::string eventKey;
    EEventKey m_parsedKey = kUnparsed;
    bool m_parsed = false;
    bool m_parseSuccessed = false;

    static auto TemplateFields() { return std::make_tuple(engine::TemplateField("eventKey", &TriggerCommonEvent::eventKey)); }

    // Posts [self, other] under the parsed key.
    void Invoke(engine::SceneObject* self, engine::SceneObject* other);
  };

  // Does nothing.
  void OnStart() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // All set in the scene. Null: not set. Shared, so that a raise (or a script holding one) keeps
  // the event alive while a handler clears it or destroys the component.
  std::shared_ptr<ParkourEvent> enterEvent, exitEvent, stayEvent;
  // Empty entries (null) are skipped. Shared, so that a script holding an entry keeps it alive.
  std::vector<std::shared_ptr<TriggerCommonEvent>> onContactEnterEvents;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("enterEvent", &TriggerTransmit::enterEvent),
                           engine::TemplateField("exitEvent", &TriggerTransmit::exitEvent),
                           engine::TemplateField("stayEvent", &TriggerTransmit::stayEvent),
                           engine::TemplateField("onContactEnterEvents", &TriggerTransmit::onContactEnterEvents));
  }
};

}  // namespace yarv
