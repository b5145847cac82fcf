/*
 * Decides whether a shape request can be answered by plain maxDen and maxNum limits or needs
 * explicit shapes, and fills ExactOptions to match. applyShapeRequest asks takesLimitsPath first:
 * on the limits path only maxDen and maxNum change, and otherwise a FractionShapes is built and
 * handed over through exact.shapes.
 */
#include "shapes/shape_choice.h"

#include <memory>

namespace {

bool hasNumeratorEnd(const ShapeRequest& request) {
  return request.numLow.has_value() || request.numHigh.has_value();
}

}  // namespace

bool takesLimitsPath(const ShapeRequest& request) {
  // 0..0 is not a limit N >= 1 of today's path.
  const bool symmetricNumerators =
      !hasNumeratorEnd(request) ||
      (request.numLow && request.numHigh && !BigInt::isZero(*request.numHigh) &&
       BigInt::isZero(BigInt::add(*request.numLow, *request.numHigh)));
  // A range starts at 1 or more, so a magnitude equal to 1 means it starts at exactly 1.
  const bool fromOne =
      !request.denRange ||
      BigInt::compareMagnitude(request.denRange->first, BigInt::fromInt64(1)) == 0;
  return !request.denSet && fromOne && symmetricNumerators;
}

std::optional<BigInt> limitsMaxNum(const ShapeRequest& request) {
  // When -N..N is typed as a numerator range, N is numHigh; with no numerator end, maxNum stands
  // as given.
  if (hasNumeratorEnd(request) && takesLimitsPath(request)) return request.numHigh;
  return request.maxNum;
}

void applyShapeRequest(const ShapeRequest& request, ExactOptions& exact) {
  if (takesLimitsPath(request)) {
    if (request.denRange) exact.maxDen = request.denRange->second;
    exact.maxNum = limitsMaxNum(request);
    return;
  }
  exact.maxNum = request.maxNum;
  auto shapes = std::make_shared<FractionShapes>();
  if (request.denSet) {
    shapes->denominators = *request.denSet;
  } else {
    *shapes = defaultShapes(request.denRange ? request.denRange->second : exact.maxDen, {});
    // defaultShapes yields a single progression 1..B with step 1, so replacing its first gives
    // A..B.
    if (request.denRange) shapes->denominators[0].first = request.denRange->first;
  }
  if (hasNumeratorEnd(request)) {
    shapes->numLow = request.numLow;
    shapes->numHigh = request.numHigh;
  } else if (request.maxNum) {
    shapes->numHigh = *request.maxNum;
    shapes->numLow = BigInt::sub(BigInt{}, *request.maxNum);
  }
  exact.shapes = std::move(shapes);
}
