#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite as a bar. Per axis, the shown extent (a fraction of the content) is
// (1 - rate) + percentage / 100 * rate: a rate of 0 always shows the whole axis, a rate of 1
// shows exactly the percentage. The shown interval is centred on the midpoint and then slid
// inside the content, so midpoint (0, y) with rate (1, 0) fills from the left edge and
// empties towards it. The sprite's frame, colour, opacity and blend function are used; its
// own position and scale are not (the timer's are).
class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setType(Type type) { barType = type; }
    Type getType() const { return barType; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percent; }
    void setMidpoint(const Vec2& midpoint) { mid = midpoint; }
    const Vec2& getMidpoint() const { return mid; }
    void setBarChangeRate(const Vec2& rate) { changeRate = rate; }
    const Vec2& getBarChangeRate() const { return changeRate; }
    Sprite* getSprite() const { return barSprite; }

    // The shown part as fractions of the content: x and y in 0..1.
    Rect shownFraction() const;

    void draw(RenderContext& context) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* barSprite = nullptr;
    Type barType = Type::Bar;
    float percent = 0.0f;
    Vec2 mid{0.5f, 0.5f};
    Vec2 changeRate{1.0f, 1.0f};
};

}  // namespace engine
