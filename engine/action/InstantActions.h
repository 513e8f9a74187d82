#pragma once

#include <functional>
#include <string>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public InstantAction {
public:
    void act() override;
};

class Hide : public InstantAction {
public:
    void act() override;
};

// Sets the position at once.
class Place : public InstantAction {
public:
    explicit Place(Vec2 position) : position_(position) {}
    void act() override;

private:
    Vec2 position_;
};

// Sets a sprite's horizontal or vertical flip; other nodes are left alone.
class Flip : public InstantAction {
public:
    enum class Axis { X, Y };
    Flip(Axis axis, bool flipped) : axis_(axis), flipped_(flipped) {}
    void act() override;

private:
    Axis axis_;
    bool flipped_;
};

// Removes the node from its parent and stops everything on it, the running sequence
// included: what follows in that sequence does not happen.
class RemoveSelf : public InstantAction {
public:
    void act() override;
};

// Swaps a sprite's image (its content size follows); other nodes are left alone.
class SetImage : public InstantAction {
public:
    explicit SetImage(std::string path) : path_(std::move(path)) {}
    void act() override;

private:
    std::string path_;
};

// Calls a function, usually a member of the scene.
class Call : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    void act() override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
