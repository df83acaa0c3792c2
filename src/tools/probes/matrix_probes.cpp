#include "tools/probes/matrix_probes.hpp"

#include "engine/net/binary_io.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/actions/tweens.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

using OrvexExtensionMethods::MultiplyPoint2D;
using OrvexExtensionMethods::newPositionMatrix;

namespace scratch {

void Test::Placement::describe(engine::TypeBuilder<Placement>& type) {
    type.field("Pos_x", &Placement::Pos_x)
        .field("Pos_y", &Placement::Pos_y)
        .field("Pos_z", &Placement::Pos_z)
        .field("Scale_x", &Placement::Scale_x)
        .field("Scale_y", &Placement::Scale_y)
        .field("Angle_z", &Placement::Angle_z)
        .field("Skew", &Placement::Skew);
}

void Test::describe(engine::TypeBuilder<Test>& type) {
    type.field("m", &Test::m).field("mc", &Test::mc).field("c", &Test::c);
}
ENGINE_REGISTER(Test);

void Test::whenStarted() {
    constexpr float jumpSeconds = 2.0f;
    if (engine::isPlaying()) {
        std::make_shared<JumpTo>(jumpSeconds, Ref(transform()), Vec3())->fire();
    }
    engine::BinaryWriter buffer;
    buffer.write(5).write(10);
    engine::MemoryReader reader(buffer.bytes());
    while (reader.remaining() > 0) {
        engine::log::info("{}", reader.read<std::int32_t>());
    }
}

void Test::eachFrame() {
    m = transform().localToWorld();
    if (c) {
        mc = c->matrix();
    }
}

}  // namespace scratch

namespace {

/// Runs loops and writes down how long each took.
struct Stopwatch {
    template <class Point, class Step>
    void time(std::string_view label, Point point, Step step) {
        const auto start = std::chrono::steady_clock::now();
        for (int done = 0; done < steps; ++done) {
            step(point);
        }
        const std::chrono::duration<float> taken = std::chrono::steady_clock::now() - start;
        report += fmt::format("{}\n{} ({})\n", label, taken.count(),
                              fmt::join(&point.x, &point.x + Point::length(), ", "));
    }

    int steps;
    std::string report;
};

void timeFlatMultiplications(Stopwatch& watch, const Mat4& m, Vec3 start) {
    watch.time("zelmic MultiplyPoint2D inline", Vec2(start), [&](Vec2& p) {
        p = {m[0].x * p.x + m[1].x * p.y + m[3].x, m[0].y * p.x + m[1].y * p.y + m[3].y};
    });
    watch.time("zelmic MultiplyPoint2D", Vec2(start),
               [&](Vec2& p) { p = MultiplyPoint2D(m, p.x, p.y); });
    watch.time("zelmic MultiplyPoint2D ref", Vec2(start), [&](Vec2& p) { MultiplyPoint2D(m, p); });
    watch.time("zelmic MultiplyPoint2D ref convert v3", start, [&](Vec3& p) {
        Vec2 flat = p;
        MultiplyPoint2D(m, flat);
        p = engine::toVec3(flat);
    });
    watch.time("zelmic MultiplyPoint2D ref dont convert v3", start,
               [&](Vec3& p) { MultiplyPoint2D(m, p); });
    watch.time("zelmic MultiplyPoint2D ref smart convert v3", start,
               [&](Vec3& p) { MultiplyPoint2D(m, p.x, p.y, p); });
    watch.time("zelmic MultiplyPoint2D ref with 1 more if", Vec2(start), [&](Vec2& p) {
        if (p.x != 0.0f) {
            MultiplyPoint2D(m, p);
        }
    });
}

}  // namespace

void TestBehaviour::describe(engine::TypeBuilder<TestBehaviour>& type) {
    type.field("gv2", &TestBehaviour::gv2)
        .method("printMatrixMultiplyBenchmark", &TestBehaviour::printMatrixMultiplyBenchmark);
}
ENGINE_REGISTER(TestBehaviour);

void TestBehaviour::printMatrixMultiplyBenchmark() const {
    engine::log::info("{}", MatrixMultiplyBenchmark());
}

std::string TestBehaviour::MatrixMultiplyBenchmark(int steps) {
    const Mat4 matrix = generateTestMatrix();
    const Vec3 firstTerm(4.0f, 3.0f, 0.1f);
    const Vec3 term(4.0f, 0.0000003f, 0.1f);
    const Vec3 point(4.0f, 3.0f, 1.0f);

    Stopwatch watch{steps, {}};
    watch.time("vector adding", firstTerm, [&](Vec3& sum) { sum = sum + term; });
    watch.time("vector adding inline", firstTerm, [&](Vec3& sum) {
        sum.x += term.x;
        sum.y += term.y;
        sum.z += term.z;
    });
    watch.time("orvex MultiplyPoint3x4", point,
               [&](Vec3& p) { p = engine::transformPoint(matrix, p); });
    watch.time("orvex MultiplyPoint", point, [&](Vec3& p) {
        const Vec4 projected = matrix * Vec4(p, 1.0f);
        p = Vec3(projected) / projected.w;
    });
    timeFlatMultiplications(watch, matrix, point);
    return watch.report;
}

Mat4 TestBehaviour::generateTestMatrix() {
    return newPositionMatrix({0.1f, 0.4f, 0.1f});
}

Mat4 TestBehaviour::generateTestMatrix2() {
    return newPositionMatrix({0.0f, 0.4f, 0.1f});
}

}  // namespace quillon
