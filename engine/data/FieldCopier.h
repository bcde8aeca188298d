#pragma once
// Copies every designer field of a component to another of the same dynamic type (the clone
// hook). Event lists copy their bindings, not their code listeners. Internal.

namespace eng {

class Component;

/// `to` must have the same dynamic type as `from`.
void copyFields(const Component& from, Component& to);

}  // namespace eng
