#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// A recipe for an object: a function that fills in a fresh root. A cheap value; may be empty.
class Template {
public:
    using Builder = std::function<void(Object& root)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    /// Registers a template as a resource. Its name is what follows the last "/" of `path`.
    static void define(std::string_view path, Builder builder);
    /// Empty, and a fault, if there is none.
    static Template load(std::string_view path);
    /// Empty if there is none.
    static Template find(std::string_view path);

    explicit operator bool() const { return static_cast<bool>(builder_); }
    const std::string& name() const { return name_; }

    /// Makes "<name>(Clone)" and wakes it. Throws `EmptyReference` for an empty template.
    Object& instantiate(Object* parent = nullptr) const;
    /// The same, placed in the world before it wakes.
    Object& instantiate(const Pose& pose, Object* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

} // namespace kb
