#pragma once
// The application builder: what the program hands the shell before it starts (managed
// state, its own command handler, services, a set-up hook), and the platform interface
// that turns it plus the manifest into windows and an event loop.
#include <cstdlib>
#include <expected>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "manifest/app_manifest.hpp"
#include "shell/appearance.hpp"
#include "shell/invoke.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

using SetupHook = std::function<std::expected<void, std::string>()>;

// Values of the program's own that live as long as the application, one per type.
class ManagedState {
 public:
  template <class T>
  void add(std::shared_ptr<T> value) {
    // Two values of one type would make state<T>() ambiguous: a broken invariant.
    if (!values_.emplace(std::type_index(typeid(T)), std::move(value)).second) {
      std::cerr << "shell: state of type " << typeid(T).name() << " is already managed\n";
      std::abort();
    }
  }
  template <class T>
  T* get() const {
    auto it = values_.find(std::type_index(typeid(T)));
    return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> values_;
};

// Everything the platform needs to build and run the application.
struct Application {
  manifest::AppManifest manifest;
  ManagedState state;
  InvokeHandler invoke_handler;   // commands that no service owns
  std::vector<Service> services;  // in registration order
  bool link_interception = false; // the opener's page script in every page
  std::shared_ptr<Appearance> appearance;  // nullptr: dark, the platform's own background
  SetupHook setup;
};

// One implementation per system (shell/gtk). run() returns when the application
// has ended; an error means it could not be built or started.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::expected<void, std::string> run(Application app) = 0;
};

class Builder {
 public:
  template <class T>
  Builder& manage(std::shared_ptr<T> value) {
    app_.state.add(std::move(value));
    return *this;
  }
  template <class T>
  T* state() const {
    return app_.state.get<T>();
  }
  Builder& invoke_handler(InvokeHandler handler) {
    app_.invoke_handler = std::move(handler);
    return *this;
  }
  Builder& service(Service service) {
    app_.services.push_back(std::move(service));
    return *this;
  }
  Builder& link_interception(bool on) {
    app_.link_interception = on;
    return *this;
  }
  Builder& appearance(std::shared_ptr<Appearance> appearance) {
    app_.appearance = std::move(appearance);
    return *this;
  }
  Builder& setup(SetupHook hook) {
    app_.setup = std::move(hook);
    return *this;
  }
  const Application& application() const { return app_; }

  // Hands the application with its manifest to the platform and runs it.
  std::expected<void, std::string> run(manifest::AppManifest manifest, Platform& platform) && {
    app_.manifest = std::move(manifest);
    return platform.run(std::move(app_));
  }

 private:
  Application app_;
};

}  // namespace korvel::shell
