#pragma once
// Scenes: a named set of root objects. Scenes are registered by name with a builder function that
// creates their objects; loading one replaces the current scene (objects marked to survive stay).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& rootGameObjects() const { return roots_; }
    bool isLoaded() const { return loaded_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool loaded_ = true;
};

// A scene load that runs over several frames. Progress climbs to 0.9 and stays there while
// allowSceneActivation is false; once allowed, the new scene replaces the old in a later frame,
// and only then isDone becomes true and progress 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return scene_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    int framesPrepared_ = 0;
    bool done_ = false;
};

using SceneBuilder = std::function<void()>;

// Facade over the running engine's scenes.
class SceneManager {
public:
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    // Loads now when called outside a frame, otherwise at the end of the current frame.
    // An unregistered name is logged and the current scene stays.
    static void LoadScene(std::string_view name);
    // nullptr (and a log line) for an unregistered name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
};

}  // namespace engine
