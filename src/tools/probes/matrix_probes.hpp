#pragma once

#include "animation/cutout/data/coordinates.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A scratch component: jumps to the origin, and shows its matrices. It has a namespace of its own
/// because test frameworks use the name.
namespace scratch {

class Test : public engine::Component {
public:
    Mat4 m;   ///< Its transform's.
    Mat4 mc;  ///< That of `c`.
    /// Authored by the names of its fields.
    struct Placement : ToomBoomToOrvex::Coordinates {
        static void describe(engine::TypeBuilder<Placement>& type);
    };
    std::optional<Placement> c;

    static void describe(engine::TypeBuilder<Test>& type);

private:
    void whenStarted() override;
    void eachFrame() override;
};

}  // namespace scratch

/// Times the ways there are to transform a point.
class TestBehaviour : public engine::Component {
public:
    Ref<engine::Object> gv2;

    void printMatrixMultiplyBenchmark() const;
    /// For each way a line with its name, and one with the seconds and the result.
    static std::string MatrixMultiplyBenchmark(int steps = 1'000'000);
    static Mat4 generateTestMatrix();
    static Mat4 generateTestMatrix2();

    static void describe(engine::TypeBuilder<TestBehaviour>& type);
};

}  // namespace quillon
