#pragma once

// What the model asks of a canvas about its display options: whether option
// n is on for the canvas's current edit mode. The canvas implements it; the
// model (guide visibility, for one) only holds the interface.

class CanvasDisplayOptionsIntf {
public:
    virtual ~CanvasDisplayOptionsIntf() = default;
    virtual bool isDisplayOptionOn(int option) const = 0;
};
