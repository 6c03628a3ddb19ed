/*
 * Renders the solid model in an OpenGL 2.1 widget, hosted in a page that can show a text notice
 * instead. The page probes for a usable context on its first showing, and only then creates the
 * view. In initializeGL the view builds a lit shader, a line shader and two stream buffers; any
 * failure there reaches the page through a queued signal that switches it to the notice. Each
 * paint rebuilds everything from the model: end grids as coloured lines, the shaft as a scaled
 * unit cylinder, both meshes as lit triangles, then overlay lines in the first mesh's frame. Mouse
 * and wheel events go to the model's viewport handlers and trigger repaints.
 */
#include "ui/SolidView.h"

#include <QLabel>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStackedLayout>
#include <QVector3D>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/SolidViewCommands.h"
#include "app/AppState.h"
#include "core/solid/SolidModel.h"

namespace plandor {

namespace {

const char* const kNoticeText = "3D view needs OpenGL 2.1; the solid could not be shown.";

// Lit surfaces: the material's emissive and ambient terms, a diffuse and a specular term from one
// white directional light; both faces lit alike (the surface normal is turned to the viewer).
const char* const kLitVertex = R"(#version 120
attribute vec3 aPosition;
attribute vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
varying vec3 vNormal;
varying vec3 vEye;
void main() {
    vec4 eye = uModelView * vec4(aPosition, 1.0);
    vEye = eye.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uProjection * eye;
}
)";

// A zero normal, which MeshData gives to vertices that lack one, falls back to the view direction.
// Each channel is capped at 1, and the diffuse alpha is kept. With uLit false the diffuse colour
// is drawn flat, unlit.
const char* const kLitFragment = R"(#version 120
varying vec3 vNormal;
varying vec3 vEye;
uniform bool uLit;
uniform vec4 uDiffuse;
uniform vec3 uAmbient;
uniform vec3 uEmissive;
uniform vec3 uSpecular;
uniform float uShininess;
uniform vec3 uLightDir;
void main() {
    if (!uLit) {
        gl_FragColor = uDiffuse;
        return;
    }
    vec3 v = normalize(-vEye);
    vec3 n = length(vNormal) > 1e-6 ? normalize(vNormal) : v;
    if (dot(n, v) < 0.0) n = -n;
    float d = max(dot(n, uLightDir), 0.0);
    vec3 h = normalize(uLightDir + v);
    float s = d > 0.0 ? pow(max(dot(n, h), 0.0), uShininess) : 0.0;
    vec3 c = uEmissive + uAmbient + uDiffuse.rgb * d + uSpecular * s;
    gl_FragColor = vec4(min(c, vec3(1.0)), uDiffuse.a);
}
)";

// Used only when the view is made with brokenShader set; its compile error drives the notice path.
const char* const kBrokenFragment = "#version 120\nvoid main() { this is not a shader }\n";

// Each line vertex carries its own colour, so a single draw can hold lines of many colours.
const char* const kLineVertex = R"(#version 120
attribute vec3 aPosition;
attribute vec4 aColor;
uniform mat4 uMvp;
varying vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(#version 120
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// The light comes from above, left and in front of the viewer (eye space: y up, z to the viewer),
// at a slant: the silver material (emissive plus diffuse) would wash out to white on any face
// turned straight to the light, so the rounded side shades from bright to dark across the view.
const QVector3D kLightDirection = QVector3D(-0.85f, 0.4f, 0.2f).normalized();

constexpr uint32_t kGridColor = 0xFFA0A0A0;
constexpr int kMaxGridLines = 400;  // per direction: a degenerate spacing cannot flood the view
constexpr int kShaftSides = 20;

// Colours pack alpha in bits 24 to 31, then red, green and blue. For example, 0x80FF0000 gives red
// (1, 0, 0) and alpha 128/255, about 0.5.
QVector3D Rgb(uint32_t argb) {
    return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
            float(argb & 0xFF) / 255.0f};
}

float Alpha(uint32_t argb) {
    return float(argb >> 24) / 255.0f;
}

// Translation, then the object's turns about Z, Y and X (the scene turns each object about one
// axis at most).
QMatrix4x4 Placement(const TObject3D& object) {
    // QMatrix4x4 multiplies each call on the right, so on a point the X turn acts first, then Y,
    // then Z, then the translation.
    QMatrix4x4 m;
    m.translate(object.position.x, object.position.y, object.position.z);
    m.rotate(object.rotation.z, 0, 0, 1);
    m.rotate(object.rotation.y, 0, 1, 0);
    m.rotate(object.rotation.x, 1, 0, 0);
    return m;
}

// The camera rig: CameraX turns about X, CameraY inside it about Y, Camera1 sits at (0, Y, Z)
// inside CameraY and looks along its +Z. The model frame has Y down; the eye frame of OpenGL has
// Y up and looks along -Z, a half turn about X away.
QMatrix4x4 ViewMatrix(const TCameraRig& rig) {
    // This is the rig's inverse. On a point it undoes the X turn, then the Y turn, then the
    // camera's offset, and at last flips Y and Z together, which is the half turn about X between
    // the frames.
    QMatrix4x4 m;
    m.scale(1, -1, -1);
    m.translate(0, -rig.cameraY, -rig.cameraZ);
    m.rotate(-rig.rotationY, 0, 1, 0);
    m.rotate(-rig.rotationX, 1, 0, 0);
    return m;
}

// Appends two vertices of seven floats, position then colour. alpha scales the colour's own alpha,
// so a grid line with marks 1 gets 0.75 of it.
void AddLine(std::vector<float>& out, const QVector3D& a, const QVector3D& b, uint32_t argb,
             float alpha = 1) {
    const QVector3D c = Rgb(argb);
    const float al = Alpha(argb) * alpha;
    for (const QVector3D& p : {a, b}) out.insert(out.end(), {p.x(), p.y(), p.z(), c.x(), c.y(), c.z(), al});
}

QVector3D Vec(const TPoint3D& p) {
    return {float(p.x), float(p.y), float(p.z)};
}

// Grid lines of a plane in its own frame (width along X, height along Y, centred), spaced by its
// frequency from the centre out, framed by its border. Marks weight the lines: the top end's grid
// (marks 0.5) is fainter than the bottom's.
std::vector<float> GridLines(const TGridPlane& plane) {
    std::vector<float> out;
    const float w = plane.width / 2, h = plane.height / 2;
    // A zero, negative, NaN or infinite size gives no lines at all; the negated comparisons also
    // reject NaN.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return out;
    const float alpha = std::clamp(plane.marks, 0.2f, 1.0f) * 0.75f;
    const float f = plane.frequency;
    // A zero, negative or non-finite frequency leaves only the four border lines.
    if (f > 0 && std::isfinite(f)) {
        const int nx = std::min(int(w / f), kMaxGridLines), ny = std::min(int(h / f), kMaxGridLines);
        for (int k = -nx; k <= nx; ++k) AddLine(out, {k * f, -h, 0}, {k * f, h, 0}, kGridColor, alpha);
        for (int k = -ny; k <= ny; ++k) AddLine(out, {-w, k * f, 0}, {w, k * f, 0}, kGridColor, alpha);
    }
    AddLine(out, {-w, -h, 0}, {w, -h, 0}, kGridColor, alpha);
    AddLine(out, {-w, h, 0}, {w, h, 0}, kGridColor, alpha);
    AddLine(out, {-w, -h, 0}, {-w, h, 0}, kGridColor, alpha);
    AddLine(out, {w, -h, 0}, {w, h, 0}, kGridColor, alpha);
    return out;
}

// A closed cylinder of diameter 1 and height 1 along Y, centred at the origin.
void UnitCylinder(std::vector<float>& data, std::vector<uint32_t>& indices) {
    // Each vertex is six floats, position then normal, and the returned value is its index in that
    // layout.
    auto vertex = [&](float x, float y, float z, float nx, float ny, float nz) {
        data.insert(data.end(), {x, y, z, nx, ny, nz});
        return static_cast<uint32_t>(data.size() / 6 - 1);
    };
    // No vertex is shared between sides. Each side adds four wall vertices with outward normals
    // and three per cap with normals along ±Y, so 20 sides give 200 vertices and 240 indices.
    for (int i = 0; i < kShaftSides; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kShaftSides,
                     a1 = 2 * std::numbers::pi * (i + 1) / kShaftSides;
        const float c0 = float(std::cos(a0)), s0 = float(std::sin(a0));
        const float c1 = float(std::cos(a1)), s1 = float(std::sin(a1));
        const uint32_t b0 = vertex(c0 / 2, 0.5f, s0 / 2, c0, 0, s0),
                       t0 = vertex(c0 / 2, -0.5f, s0 / 2, c0, 0, s0);
        const uint32_t b1 = vertex(c1 / 2, 0.5f, s1 / 2, c1, 0, s1),
                       t1 = vertex(c1 / 2, -0.5f, s1 / 2, c1, 0, s1);
        indices.insert(indices.end(), {b0, t0, t1, t1, b1, b0});
        for (const float y : {0.5f, -0.5f}) {
            // y * 2 turns the cap height of ±0.5 into the cap's unit normal of ±1.
            const uint32_t c = vertex(0, y, 0, 0, y * 2, 0);
            const uint32_t p0 = vertex(c0 / 2, y, s0 / 2, 0, y * 2, 0),
                           p1 = vertex(c1 / 2, y, s1 / 2, 0, y * 2, 0);
            indices.insert(indices.end(), {c, p0, p1});
        }
    }
}

std::vector<float> MeshData(const TMesh3D& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 6);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const TPoint3D& p = mesh.vertices[i];
        // A vertex beyond the end of the normals list gets a zero normal, which the fragment
        // shader replaces with the view direction.
        const TPoint3D n = i < mesh.normals.size() ? mesh.normals[i] : TPoint3D{};
        data.insert(data.end(), {float(p.x), float(p.y), float(p.z), float(n.x), float(n.y), float(n.z)});
    }
    return data;
}

// Indices that name a vertex the mesh does not have would read past the buffer: such a mesh is
// left out.
bool IndicesValid(const TMesh3D& mesh) {
    // An empty index list passes; DrawTriangles then draws nothing.
    return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [&](uint32_t i) { return i < mesh.vertices.size(); });
}

// Creates a throwaway context and offscreen surface and makes them current once, so the page can
// show the notice instead of creating a widget that could not draw. Both are destroyed on return.
bool ProbeOpenGL(QString& reason) {
    QOpenGLContext probe;
    if (!probe.create()) {
        reason = "No OpenGL context could be made.";
        return false;
    }
    QOffscreenSurface surface;
    surface.setFormat(probe.format());
    surface.create();
    if (!surface.isValid() || !probe.makeCurrent(&surface)) {
        reason = "The OpenGL context could not be used.";
        return false;
    }
    probe.doneCurrent();
    return true;
}

}  // namespace

TSolidView::TSolidView(const TAppState& app, TSolidModel& model, bool brokenShader, QWidget* parent)
    : QOpenGLWidget(parent), FApp(app), FModel(model), FBrokenShader(brokenShader) {
    setObjectName("Viewport3D1");
    setMinimumSize(100, 100);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setSamples(4);
    setFormat(format);
}

TSolidView::~TSolidView() {
    ReleaseGL();
    // The base class destroys the context after this object's members are gone.
    if (context()) disconnect(context(), nullptr, this, nullptr);
}

void TSolidView::ReleaseGL() {
    // Returns early when nothing is held, including after an earlier call from aboutToBeDestroyed,
    // so the destructor's later call does no context switch.
    if (!FLit && !FLines && !FVertices.isCreated()) return;
    // The context may already be gone at exit; without one there is nothing left to free.
    const bool current = context() && context()->isValid();
    if (current) makeCurrent();
    FVertices.destroy();
    FIndices.destroy();
    FLit.reset();
    FLines.reset();
    if (current) doneCurrent();
}

void TSolidView::Fail(const QString& reason) {
    FFailed = true;
    FFailureText = reason;
    // Queued, so the signal is delivered from the event loop after initializeGL has returned, not
    // while the context is current. FFailed is set at once, so paintGL draws nothing in between.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit OpenGLFailed(reason); }, Qt::QueuedConnection);
}

void TSolidView::initializeGL() {
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->isValid()) {
        Fail("No OpenGL context could be made.");
        return;
    }
    // Frees the shaders and buffers whenever the context is destroyed before the widget.
    // UniqueConnection keeps a repeated initialisation from connecting twice.
    connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &TSolidView::ReleaseGL, Qt::UniqueConnection);
    initializeOpenGLFunctions();
    // OpenGL ES contexts skip the version test. Desktop contexts below 2.1 get the notice with
    // their version, such as "1.4".
    if (!ctx->isOpenGLES() && ctx->format().version() < qMakePair(2, 1)) {
        Fail(QString("This OpenGL is version %1.%2.")
                 .arg(ctx->format().majorVersion())
                 .arg(ctx->format().minorVersion()));
        return;
    }
    auto build = [](const char* vertex, const char* fragment,
                    std::unique_ptr<QOpenGLShaderProgram>& program) {
        program = std::make_unique<QOpenGLShaderProgram>();
        return program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
               program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && program->link();
    };
    const bool litBuilt = build(kLitVertex, FBrokenShader ? kBrokenFragment : kLitFragment, FLit);
    // If the lit program fails, the line program is never built, so the log comes from whichever
    // program failed. Both are cleared so paintGL's null checks stop all drawing.
    if (!litBuilt || !build(kLineVertex, kLineFragment, FLines)) {
        const QString log = (litBuilt ? FLines : FLit)->log().trimmed();
        FLit.reset();
        FLines.reset();
        Fail("The shaders were refused: " + log.left(200));
        return;
    }
    // Both buffers are refilled on every draw call, hence the stream usage.
    FVertices.setUsagePattern(QOpenGLBuffer::StreamDraw);
    FIndices.setUsagePattern(QOpenGLBuffer::StreamDraw);
    if (!FVertices.create() || !FIndices.create()) Fail("No OpenGL buffers could be made.");
}

void TSolidView::DrawTriangles(const std::vector<float>& data, const std::vector<uint32_t>& indices,
                               const QMatrix4x4& model, const QMatrix4x4& view, const QMatrix4x4& projection,
                               MaterialId material) {
    // An empty vertex or index list draws nothing, so no buffer is allocated with zero bytes.
    if (data.empty() || indices.empty()) return;
    const TMaterial& m = MaterialOf(material);
    const QMatrix4x4 modelView = view * model;
    FLit->bind();
    FLit->setUniformValue("uModelView", modelView);
    FLit->setUniformValue("uProjection", projection);
    FLit->setUniformValue("uNormalMatrix", modelView.normalMatrix());
    FLit->setUniformValue("uLit", GLint(m.lit));
    FLit->setUniformValue("uDiffuse", QVector4D(Rgb(m.diffuse), Alpha(m.diffuse)));
    FLit->setUniformValue("uAmbient", Rgb(m.ambient));
    FLit->setUniformValue("uEmissive", Rgb(m.emissive));
    FLit->setUniformValue("uSpecular", Rgb(m.specular));
    // Shininess is floored at 1, so the specular power never drops below 1.
    FLit->setUniformValue("uShininess", std::max(m.shininess, 1.0f));
    FLit->setUniformValue("uLightDir", kLightDirection);

    FVertices.bind();
    // Allocation replaces the buffer's contents with this draw's data. The vertex buffer is shared
    // with DrawLines, so every draw must refill it before use.
    FVertices.allocate(data.data(), int(data.size() * sizeof(float)));
    FIndices.bind();
    FIndices.allocate(indices.data(), int(indices.size() * sizeof(uint32_t)));
    // Six floats per vertex: the position at offset 0 and the normal at 12 bytes.
    const int stride = 6 * sizeof(float);
    FLit->enableAttributeArray("aPosition");
    FLit->enableAttributeArray("aNormal");
    FLit->setAttributeBuffer("aPosition", GL_FLOAT, 0, 3, stride);
    FLit->setAttributeBuffer("aNormal", GL_FLOAT, 3 * sizeof(float), 3, stride);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
    FLit->disableAttributeArray("aPosition");
    FLit->disableAttributeArray("aNormal");
    FIndices.release();
    FVertices.release();
    FLit->release();
}

void TSolidView::DrawLines(const std::vector<float>& vertices, const QMatrix4x4& mvp, float width) {
    if (vertices.empty()) return;
    FLines->bind();
    FLines->setUniformValue("uMvp", mvp);
    FVertices.bind();
    FVertices.allocate(vertices.data(), int(vertices.size() * sizeof(float)));
    // Seven floats per vertex: the position at offset 0 and the colour at 12 bytes. The vertex
    // count is the float count divided by 7.
    const int stride = 7 * sizeof(float);
    FLines->enableAttributeArray("aPosition");
    FLines->enableAttributeArray("aColor");
    FLines->setAttributeBuffer("aPosition", GL_FLOAT, 0, 3, stride);
    FLines->setAttributeBuffer("aColor", GL_FLOAT, 3 * sizeof(float), 4, stride);
    glLineWidth(width);
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size() / 7));
    FLines->disableAttributeArray("aPosition");
    FLines->disableAttributeArray("aColor");
    FVertices.release();
    FLines->release();
}

void TSolidView::paintGL() {
    // A failed view, or one whose programs were released, draws nothing.
    if (FFailed || !FLit || !FLines) return;
    const qreal dpr = devicePixelRatioF();
    // The viewport is in device pixels: a 400 by 300 widget at ratio 1.5 gives 600 by 450. Each
    // side is at least 1, so the aspect ratio never divides by zero.
    const int w = std::max(1, int(std::lround(width() * dpr))),
              h = std::max(1, int(std::lround(height() * dpr)));
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);  // the viewport's black background
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // every mesh is seen from both sides
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const TCameraRig& rig = FModel.camera;
    const QMatrix4x4 view = ViewMatrix(rig);
    // The near and far planes follow the camera's distance from the rig centre: at distance 100
    // they are 1 and 5000. The floor of 0.001 keeps the near plane above zero, and the field of
    // view is held to 1..170 degrees.
    const float distance = std::max(std::hypot(rig.cameraY, rig.cameraZ), 1e-3f);
    QMatrix4x4 projection;
    projection.perspective(std::clamp(rig.fieldOfView, 1.0f, 170.0f), float(w) / float(h), distance * 0.01f,
                           distance * 50.0f);
    const QMatrix4x4 viewProjection = projection * view;
    // Lines are at least one pixel wide and grow with the device pixel ratio.
    const float lineWidth = float(std::max<qreal>(1.0, dpr));

    // Each grid plane sits inside its end dummy, so its matrix is the dummy's placement times the
    // plane's.
    for (const auto& [dummy, plane] : {std::pair{&FModel.TopEllipseDummy, &FModel.TopPlane},
                                       std::pair{&FModel.BottomEllipseDummy, &FModel.BottomPlane}}) {
        if (!plane->visible) continue;
        DrawLines(GridLines(*plane), viewProjection * Placement(*dummy) * Placement(*plane), lineWidth);
    }

    // The solids sit a little behind their outlines, so edges drawn on them stay visible.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    if (FModel.SpiralPipe.visible) {
        std::vector<float> data;
        std::vector<uint32_t> indices;
        // The cylinder is rebuilt on each paint and scaled by the shaft's width, height and depth,
        // so width and depth are its diameters and height is its length.
        UnitCylinder(data, indices);
        QMatrix4x4 shaft = Placement(FModel.SpiralPipe);
        shaft.scale(FModel.SpiralPipe.width, FModel.SpiralPipe.height, FModel.SpiralPipe.depth);
        DrawTriangles(data, indices, shaft, view, projection, MaterialId::Light);
    }
    // A mesh with an index outside its vertex list is skipped rather than drawn.
    for (const TMesh3D* mesh : {&FModel.Mesh1, &FModel.Mesh2})
        if (mesh->visible && IndicesValid(*mesh))
            DrawTriangles(MeshData(*mesh), mesh->indices, Placement(*mesh), view, projection, mesh->material);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Overlays are drawn in the frame of Mesh1, as its render event draws them.
    const SolidInputs in = SolidSceneInputs(FApp);
    std::vector<float> lines;
    const TMesh3D& mesh = FModel.Mesh1;
    // With layout type 1, Mesh1's index list is read in pairs, each pair one edge line in the
    // colour material's diffuse colour. An odd last index is ignored.
    if (in.layoutType == 1 && IndicesValid(mesh))
        for (size_t i = 0; i + 1 < mesh.indices.size(); i += 2)
            AddLine(lines, Vec(mesh.vertices[mesh.indices[i]]), Vec(mesh.vertices[mesh.indices[i + 1]]),
                    kColorMaterial.diffuse);
    for (const TOverlayLine& l : overlay_lines(FModel, in, SolidOverlayOptions(FApp)))
        AddLine(lines, Vec(l.a), Vec(l.b), l.color);
    // The edge lines and overlay lines share one draw under Mesh1's placement, so their points are
    // taken in Mesh1's frame.
    DrawLines(lines, viewProjection * Placement(mesh), lineWidth);
}

void TSolidView::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    viewport_mouse_down(FModel, float(p.x()), float(p.y()));
    event->accept();
}

void TSolidView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const bool left = event->buttons() & Qt::LeftButton;
    viewport_mouse_move(FModel, float(p.x()), float(p.y()), left);
    // Only a drag with the left button held repaints; a move without it still reaches the model's
    // handler.
    if (left) update();
    event->accept();
}

void TSolidView::wheelEvent(QWheelEvent* event) {
    // Only vertical wheel steps zoom; a purely horizontal scroll has a zero y delta and is
    // ignored.
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        viewport_mouse_wheel(FModel, delta);
        update();
    }
    event->accept();
}

TSolidPage::TSolidPage(const TAppState& app, TSolidModel& model, Mode mode, QWidget* parent)
    : QWidget(parent), FApp(app), FModel(model), FMode(mode) {
    setObjectName("SolidPage");
    // The stack starts with only the notice; the viewport is added on the first showing.
    FStack = new QStackedLayout(this);
    FStack->setContentsMargins(0, 0, 0, 0);
    FNotice = new QLabel;
    FNotice->setObjectName("SolidNotice");
    FNotice->setAlignment(Qt::AlignCenter);
    FNotice->setWordWrap(true);
    FNotice->setMargin(24);
    FStack->addWidget(FNotice);
}

void TSolidPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The viewport is tried only once. A later failure switches to the notice through the signal,
    // and no new view is made.
    if (!FViewportTried) {
        FViewportTried = true;
        MakeViewport();
    }
}

void TSolidPage::MakeViewport() {
    QString reason;
    // PLANDOR_NO_OPENGL lets a person whose graphics driver misbehaves run without the 3D view.
    if (FMode == Mode::NoOpenGL || (FMode == Mode::Auto && qEnvironmentVariableIsSet("PLANDOR_NO_OPENGL"))) {
        reason = "OpenGL is turned off for this run.";
    } else if (ProbeOpenGL(reason)) {
        // Adding the view to the stack parents it to this page.
        FView = new TSolidView(FApp, FModel, FMode == Mode::BrokenShader);
        FStack->addWidget(FView);
        FStack->setCurrentWidget(FView);
        connect(FView, &TSolidView::OpenGLFailed, this, &TSolidPage::ShowNotice);
        return;
    }
    ShowNotice(reason);
}

void TSolidPage::ShowNotice(const QString& reason) {
    // The notice shows the fixed message, a blank line, then the reason.
    FNotice->setText(QString(kNoticeText) + "\n\n" + reason);
    FStack->setCurrentWidget(FNotice);
}

bool TSolidPage::ShowsNotice() const {
    return FStack->currentWidget() == FNotice;
}

void TSolidPage::Refresh() {
    // A failed view is not asked to repaint, and before the first showing there is no view to
    // refresh.
    if (FView && !FView->Failed()) FView->update();
}

}  // namespace plandor
