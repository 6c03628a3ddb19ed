#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QString>
#include <memory>

class QLabel;
class QStackedLayout;

namespace plandor {

struct TAppState;
struct TSolidModel;
enum class MaterialId;

// The 3D viewport of the "Solid" page: draws the solid model as it stands (meshes, end grids,
// shaft, overlays) at the OpenGL 2.1 / GLSL 1.20 level, so a software renderer runs it. A left
// drag orbits the camera rig, the wheel zooms; both go through the model's own handlers.
class TSolidView : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
  public:
    // brokenShader gives the view a shader that cannot compile, so the notice path runs as it
    // would on a driver that refuses ours.
    TSolidView(const TAppState& app, TSolidModel& model, bool brokenShader = false,
               QWidget* parent = nullptr);
    ~TSolidView() override;

    bool Failed() const { return FFailed; }
    const QString& FailureText() const { return FFailureText; }

  signals:
    // Raised (queued) when the view finds at initialisation that it cannot draw.
    void OpenGLFailed(const QString& reason);

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Fail(const QString& reason);
    void ReleaseGL();
    // Each draw streams its vertices (position, normal) into one buffer: a model holds a few
    // hundred vertices and changes with every calculation.
    void DrawTriangles(const std::vector<float>& positionsNormals, const std::vector<uint32_t>& indices,
                       const QMatrix4x4& model, const QMatrix4x4& view, const QMatrix4x4& projection,
                       MaterialId material);
    // Position and colour (x, y, z, r, g, b, a) per vertex, drawn as a line list.
    void DrawLines(const std::vector<float>& vertices, const QMatrix4x4& mvp, float width);

    const TAppState& FApp;
    TSolidModel& FModel;
    bool FBrokenShader;
    bool FFailed = false;
    QString FFailureText;
    std::unique_ptr<QOpenGLShaderProgram> FLit;
    std::unique_ptr<QOpenGLShaderProgram> FLines;
    QOpenGLBuffer FVertices{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer FIndices{QOpenGLBuffer::IndexBuffer};
};

// The "Solid" page: the viewport, or a short notice in its place when this machine cannot give
// the program an OpenGL 2.1 context (none at all, or one that refuses the shaders). OpenGL is first
// touched when the page is first shown, so a run that never looks at the solid never loads a driver.
class TSolidPage : public QWidget {
    Q_OBJECT
  public:
    enum class Mode {
        Auto,          // the viewport when an OpenGL context can be made
        NoOpenGL,      // the notice, as when no context can be made
        BrokenShader,  // a viewport whose shaders fail, so it falls back to the notice
    };
    TSolidPage(const TAppState& app, TSolidModel& model, Mode mode = Mode::Auto, QWidget* parent = nullptr);

    // Repaints the solid (after every engine call).
    void Refresh();
    // The viewport, or nullptr before the page was first shown or when it shows the notice from the start.
    TSolidView* View() const { return FView; }
    QLabel* Notice() const { return FNotice; }
    bool ShowsNotice() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void MakeViewport();
    void ShowNotice(const QString& reason);

    const TAppState& FApp;
    TSolidModel& FModel;
    Mode FMode;
    bool FViewportTried = false;
    TSolidView* FView = nullptr;
    QLabel* FNotice = nullptr;
    QStackedLayout* FStack = nullptr;
};

}  // namespace plandor
