/*
 * Turns a stored link into the node it names, lists the link's fields for the type description,
 * and builds an input around its getter and setter.
 */
#include "foundation/data/diagram.hpp"

namespace quillon::IODiagram {

Ref<INode> OrvexObjectConnection::iNode() const {
    return Value(Node).asObject<INode>();
}

void OrvexObjectConnection::describe(engine::TypeBuilder<OrvexObjectConnection>& type) {
    type.field("Node", &OrvexObjectConnection::Node)
        .field("outputIndex", &OrvexObjectConnection::outputIndex);
}

Input::Input(std::string name, int type, Getter getter, Setter setter)
    : name_(std::move(name)), type_(type), getter_(std::move(getter)), setter_(std::move(setter)) {}

}  // namespace quillon::IODiagram
