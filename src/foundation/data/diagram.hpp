#pragma once

#include <string>

#include "foundation/core.hpp"

namespace quillon::IODiagram {

// The contract of a node diagram, as authoring tools edit it.

class INode;

/// A stored link from an input to one output of another node.
struct OrvexObjectConnection {
    Ref<engine::Object> Node;
    int outputIndex = 0;

    /// Throws when `Node` is an object of another kind.
    Ref<INode> iNode() const;
    void setINode(const Ref<INode>& node) { Node = node.asObject(); }

    static void describe(engine::TypeBuilder<OrvexObjectConnection>& type);
};

class ISlot {
public:
    virtual ~ISlot() = default;
    virtual std::string name() const = 0;
    virtual int Type() const = 0;
};

class IOutput : public ISlot {};

class IInput : public ISlot {
public:
    virtual OrvexObjectConnection source() const = 0;
    virtual void setSource(const OrvexObjectConnection& connection) = 0;
    virtual int sourceOutputSlotIndex() const = 0;
};

class INode {
public:
    virtual ~INode() = default;
    virtual int outputCount() const = 0;
    virtual IOutput* getOutput(int index) = 0;
    virtual int inputCount() const = 0;
    virtual IInput* getInput(int index) = 0;
    virtual Rect editorArea() const = 0;
    virtual void setEditorArea(Rect area) = 0;
    virtual Value getData(int outputIndex) = 0;
};

class Output : public IOutput {
public:
    Output(std::string name, int type) : name_(std::move(name)), type_(type) {}

    std::string name() const override { return name_; }
    int Type() const override { return type_; }

private:
    std::string name_;
    int type_;
};

/// An input whose link is stored by the node that owns it.
class Input : public IInput {
public:
    using Getter = Callback<OrvexObjectConnection()>;
    using Setter = Callback<void(const OrvexObjectConnection&)>;

    Input(std::string name, int type, Getter getter, Setter setter);

    std::string name() const override { return name_; }
    int Type() const override { return type_; }
    OrvexObjectConnection source() const override { return getter_(); }
    void setSource(const OrvexObjectConnection& connection) override { setter_(connection); }
    int sourceOutputSlotIndex() const override { return sourceOutputSlotIndex_; }
    void setSourceOutputSlotIndex(int index) { sourceOutputSlotIndex_ = index; }

private:
    std::string name_;
    int type_;
    Getter getter_;
    Setter setter_;
    int sourceOutputSlotIndex_ = 0;
};

/// A node with nothing to it, for others to override what they have.
class NodeAdapter : public INode {
public:
    int outputCount() const override { return 0; }
    IOutput* getOutput(int) override { return nullptr; }
    int inputCount() const override { return 0; }
    IInput* getInput(int) override { return nullptr; }
    Rect editorArea() const override { return {0, 0, 200, 50}; }
    void setEditorArea(Rect) override {}
    Value getData(int) override { return {}; }
};

}  // namespace quillon::IODiagram
