/*
 * Works out the take-off velocity and flight time for a jump across a given offset.
 */
#include "characters/actions/flight.hpp"

#include "foundation/maths/mathf2.hpp"

namespace quillon {

Flight Flight::to(Vec2 offset, float xVelocity, float gravity) {
    Flight flight;
    flight.velocity =
        Mathf2::projectilePower2DFromXVelocity(offset, xVelocity, gravity, flight.time);
    // A time of zero or less, or a velocity that is not finite, becomes the zero flight that
    // callers can test for.
    return flight.time > 0.0f && engine::isFinite(flight.velocity) ? flight : Flight{};
}

}  // namespace quillon
