#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "cad/CadTypes.h"
#include "geometry/GeometryOps.h"

namespace plandor {

class TElement;
class TElementChain;

// Float rectangle and point of the hit test `LineInRect` (screen-style: Top above Bottom).
struct TFloatRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

struct TFloatPoint {
    float X = 0;
    float Y = 0;
};

// The constructions of a 2D CAD system as one component: points from intersections, lines and
// arcs from tangency and offset conditions, distances and angles, tests on element chains. Angles
// are degrees. Methods that can fail return a CalcCode (0 = success) or -1 where noted, write
// their results through the out-parameters and leave those untouched on failure. Nothing here
// shows a message: callers turn codes into text (CalcErr, or the I/O error table).
class TCadCalc {
  public:
    // Evaluates an arithmetic expression; the evaluator lives above this layer and is handed in.
    using TExpressionParser = std::function<double(std::string_view)>;

    TCadCalc() = default;
    explicit TCadCalc(TExpressionParser parser) : FParser(std::move(parser)) {}

    std::string Version() const { return "3.0.0.0"; }
    void SetParser(TExpressionParser parser) { FParser = std::move(parser); }

    // Points
    int PointXYZ(TDPoint& P, double x, double y, double z) const;
    int Point2Lines(TDLine L1, TDLine L2, TDPoint& P) const;
    int Point2Arcs(TDArc A1, TDArc A2, TDPoint R, TDPoint& P) const;
    int PointLineArc(TDLine L, TDArc A, TDPoint R, TDPoint& P) const;
    int Points2Arcs(TDArc A1, TDArc A2, TDPoint& P1, TDPoint& P2) const;
    int PointArcAngle(TDArc A, TDPoint& P, double angle) const;
    int PointCenterArc(TDArc A, TDPoint& P) const;

    // Lines
    int Line2Points(TDPoint P1, TDPoint P2, TDLine& L) const;
    int LinePointAngle(TDPoint P, TDLine& L, double angle, double length) const;
    int LineTangentPoint(TDPoint R, TDPoint Q, TDArc A, TDLine& L) const;
    int LinePerpPoint(TDPoint P, TDLine L, TDLine& L2) const;
    int LineParPoint(TDPoint P, TDLine L, TDLine& L2) const;
    int LineTan2Arcs(TDArc A1, TDArc A2, TDPoint R1, TDPoint R2, TDLine& L) const;
    int LineTanAngle(TDArc A, TDLine& L, double angle, double length) const;
    int LineOffset(TDLine L, TDPoint S, TDLine& L2, double distance) const;

    // Arcs (each takes the caller's start and end angle)
    int ArcCenterRad(TDPoint C, TDArc& A, double r, double sa, double ea) const;
    int ArcCenterTanLine(TDPoint C, TDLine L, TDArc& A, double sa, double ea) const;
    int ArcCenterPoint(TDPoint C, TDPoint P, TDArc& A, double sa, double ea) const;
    int ArcCenterTanArc(TDPoint R, TDPoint C, TDArc A, TDArc& A2, double sa, double ea) const;
    int Arc3Points(TDPoint P1, TDPoint P2, TDPoint P3, TDArc& A, double sa, double ea) const;
    int ArcTanLinePoint(TDLine L, TDPoint P, TDPoint R, TDArc& A, double r, double sa, double ea) const;
    int ArcTan2Lines(TDLine L1, TDLine L2, TDPoint S1, TDPoint S2, TDArc& A, double r, double sa,
                     double ea) const;
    int ArcTanLineArc(TDLine L, TDArc A, TDPoint R, TDPoint S, TDArc& A2, double r, double sa,
                      double ea) const;
    int ArcTan2Arcs(TDArc A1, TDArc A2, TDPoint R1, TDPoint R2, TDArc& A, double r, double sa,
                    double ea) const;
    int ArcTanLine2Points(TDLine L, TDPoint P1, TDPoint P2, TDPoint P3, double sa, double ea) const;
    int ArcTanArcPoint(TDArc A, TDPoint P, TDPoint R, TDArc& A2, double r, double sa, double ea) const;
    int ArcThrough2Points(TDPoint P1, TDPoint P2, TDArc& A1, TDArc& A2, double r, double sa, double ea) const;
    int ArcBetween2Points(TDPoint P1, TDPoint P2, TDArc& A, double sa, double ea) const;
    int ArcTan3Lines(TDLine L1, TDLine L2, TDLine L3, TDPoint R, TDArc& A, double sa, double ea) const;

    // Closest points
    double GetLineLength(TDLine L) const;
    int GetClosestPoint(const TElement& E, TDPoint P, TDPoint& Q) const;
    int GetClosestEndPoint(const TElement& E, TDPoint P, TDPoint& Q) const;
    int GetClosestPointLine(TDLine L, TDPoint P, TDPoint& Q) const;
    int GetClosestPointArc(TDArc A, TDPoint P, TDPoint& Q) const;

    // Angles and distances
    double FixAngle(double angle) const;
    double GetAngle(double x1, double y1, double x2, double y2) const;
    double GetAngle2Points(TDPoint P1, TDPoint P2) const;
    double GetAngleLine(TDLine L) const;
    double GetVertexAngle(double x1, double y1, double z1, double vx, double vy, double vz, double x2,
                          double y2, double z2) const;
    double Distance(double x1, double y1, double x2, double y2) const;
    double Distance2Points(TDPoint P1, TDPoint P2) const;
    double Distance3D(TDPoint P1, TDPoint P2) const;
    TDPoint MidPoint(double x1, double y1, double z1, double x2, double y2, double z2) const;
    TDPoint MidPoint2Points(TDPoint P1, TDPoint P2) const;

    // Records from elements
    TDPoint PointFromElement(const TElement& E) const;
    TDLine LineFromElement(const TElement& E) const;
    TDArc ArcFromElement(const TElement& E) const;

    // Arcs measured
    int GetArcEndPoints(TDArc A, double& sx, double& sy, double& ex, double& ey) const;
    double GetArcLength(double r, double sa, double ea) const;
    double GetArcAngle(double sa, double ea) const;
    double AngleOfLine(TDLine L) const;
    TDPoint MidArc(TDArc A) const;

    std::string CalcErr(int code) const;

    // Chains (a null chain counts as missing)
    bool ChainInsideChain(const TElementChain* C1, const TElementChain* C2) const;
    bool PointInsideChain(TDPoint P, const TElementChain* C) const;

    bool LineInRect(TFloatRect Rect, TFloatPoint P1, TFloatPoint P2) const;

    // Value of an arithmetic expression; 0 while no evaluator has been handed in.
    double Parse(std::string_view text) const;

    // Declared tolerance for chain work; no method reads it.
    double FChainTolerance = 0;

  private:
    TExpressionParser FParser;
};

}  // namespace plandor
