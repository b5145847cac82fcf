// Velmora: the window program. Start-up, the frame loop and shutdown, in the
// order the libraries need them; every panel and action lives elsewhere.

#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "app/app.h"
#include "app/click_placement.h"
#include "app/first_window_rect.h"
#include "app/frame_pacer.h"
#include "app/language/language.h"
#include "app/language/language_settings.h"
#include "pipeline/perpetual_actions.h"
#include "stage1/perpetual_range.h"

namespace {

ClickPlacement clickPlacement;

// The size the layout is drawn for.
constexpr int kLayoutWidth = 1380;
constexpr int kLayoutHeight = 860;

}  // namespace

int main(int, char**) {
  // GLFW and a windowed OpenGL 3.0 context; every other property keeps its default.
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  // Hidden until its first size is known: the frame's edges are known only
  // once the window exists.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(kLayoutWidth, kLayoutHeight, text(Word::kWindowTitle),
                                        nullptr, nullptr);
  if (window == nullptr) {
    glfwTerminate();
    return 1;
  }
  ScreenRect workArea;
  glfwGetMonitorWorkarea(glfwGetPrimaryMonitor(), &workArea.x, &workArea.y, &workArea.width,
                         &workArea.height);
  FrameEdges frame;
  glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);
  if (workArea.width > 0 && workArea.height > 0) {
    const FirstWindowRect first = firstWindowRect(workArea, frame, kLayoutWidth, kLayoutHeight);
    if (first.moved) {
      glfwSetWindowSize(window, first.client.width, first.client.height);
      glfwSetWindowPos(window, first.client.x, first.client.y);
    }
  }
  glfwShowWindow(window);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);  // Wait for one vertical blank per swap.

  // Dear ImGui with its defaults: no configuration flags, the default font and
  // its own imgui.ini in the working directory.
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::StyleColorsDark();
  // The language chosen last is read with imgui.ini, at the first frame.
  registerLanguageSettings();

  // The pointer's place at every move and button change, so that a click
  // counts where it was made; installed first, the backend's button callback
  // calls ours.
  glfwSetCursorPosCallback(window, [](GLFWwindow*, double x, double y) {
    clickPlacement.pointerMoved(static_cast<float>(x), static_cast<float>(y));
  });
  glfwSetMouseButtonCallback(window,
                             [](GLFWwindow*, int, int, int) { clickPlacement.buttonChanged(); });

  // The two backends; the GLFW one installs its own callbacks.
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 130");

  // One pass over the whole user interface per displayed frame. An idle
  // window sleeps until input arrives instead of redrawing without pause.
  FramePacer pacer;
  double wait = 0.0;
  Language titleLanguage = Language::kItalian;
  while (!glfwWindowShouldClose(window)) {
    if (wait > 0.0) {
      glfwWaitEventsTimeout(wait);
    } else {
      glfwPollEvents();
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    clickPlacement.placeFrame(ImGui::GetIO());
    ImGui::NewFrame();
    wait = pacer.nextWait(appState);

    // The perpetual worker's rows reach the table before anything is drawn.
    syncPerpetualRows(appState);

    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);

    drawUserInterface(ImVec2(static_cast<float>(width), static_cast<float>(height)));
    if (titleLanguage != currentLanguage()) {
      titleLanguage = currentLanguage();
      glfwSetWindowTitle(window, text(Word::kWindowTitle));
    }
    ImGui::Render();

    glViewport(0, 0, width, height);
    glClearColor(0.04f, 0.05f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    glfwSwapBuffers(window);
  }

  // The workers first (a running action is cancelled: it stops within a
  // cycle or a row), then the libraries in the reverse order of their start.
  appState.actions.cancelAndWait();
  stopPerpetualRange(appState.perpetual);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
