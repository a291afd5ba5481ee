// The anchor of the chunk-save bench: a bare GTK window with one web view of our own, nothing
// else. Its page posts the same 30 MB in 3 MB ArrayBuffer bodies to a scheme of its own; the
// handler reads each body and appends it to a file. Prints MB/s of payload and the page's
// longest 5 ms timer gap, the figures chunk_window_bench prints for the app.
// With `--startup` it is the start-up anchor instead: a bare page whose load is marked on the
// output (the line the app's page writes to its console) and which stays open until it is
// stopped; startup_bench runs it.
//
//   source scripts/services.sh && start_services && build/bench/bare_window_bench
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kPage = R"HTML(<!doctype html><html><body><script>
(async () => {
  const total = 30 * 1048576, batch = 3 * 1048576;
  const data = new Uint8Array(total);
  for (let at = 0; at < total; at += 65536) crypto.getRandomValues(data.subarray(at, at + 65536));
  const rounds = [], gaps = [];
  for (let round = 0; round < 4; ++round) {
    let last = performance.now(), gap = 0;
    const timer = setInterval(() => { const n = performance.now(); gap = Math.max(gap, n - last); last = n; }, 5);
    const t0 = performance.now();
    await fetch('bench://x/init', { method: 'POST', body: new ArrayBuffer(0) });
    for (let at = 0; at < total; at += batch) {
      const body = data.slice(at, at + batch).buffer;
      await fetch('bench://x/append', { method: 'POST', body });
    }
    rounds.push(total / 1e6 / ((performance.now() - t0) / 1000));
    gaps.push(gap);
    clearInterval(timer);
  }
  rounds.sort((a, b) => a - b);
  document.title = 'done ' + ((rounds[1] + rounds[2]) / 2).toFixed(1) + ' ' + gaps[0].toFixed(1) +
      ' ' + Math.max(...gaps.slice(1)).toFixed(1);
})();
</script></body></html>)HTML";

constexpr const char* kStartPage = R"HTML(<!doctype html><html><head><meta charset="utf-8">
<title>bare</title></head><body><div id="root"></div></body></html>)HTML";

std::string g_file;

void finish(WebKitURISchemeRequest* request, const char* type, const std::string& text) {
  GInputStream* stream = g_memory_input_stream_new_from_data(
      g_strdup(text.c_str()), static_cast<gssize>(text.size()), g_free);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(text.size()), type);
  g_object_unref(stream);
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  const std::string path = webkit_uri_scheme_request_get_path(request);
  if (path == "/init" || path == "/append") {
    FILE* f = std::fopen(g_file.c_str(), path == "/init" ? "wb" : "ab");
    if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
      static char buffer[1 << 20];
      gsize got = 0;
      while (g_input_stream_read_all(body, buffer, sizeof buffer, &got, nullptr, nullptr) &&
             got > 0) {
        std::fwrite(buffer, 1, got, f);
        if (got < sizeof buffer) break;
      }
      g_object_unref(body);
    }
    std::fclose(f);
    finish(request, "text/plain", "ok");
    return;
  }
  finish(request, "text/html", path == "/start.html" ? kStartPage : kPage);
}

void on_title(WebKitWebView* view, GParamSpec*, gpointer) {
  const char* title = webkit_web_view_get_title(view);
  double rate = 0;
  double first = 0;
  double later = 0;
  if (title && std::sscanf(title, "done %lf %lf %lf", &rate, &first, &later) == 3) {
    std::printf(
        "bare window, byte bodies: %.1f MB/s (median of 4), longest 5 ms timer gap %.1f ms in "
        "the first save, %.1f ms in the later three\n",
        rate, first, later);
    gtk_main_quit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool startup = argc > 1 && std::string(argv[1]) == "--startup";
  gtk_init(&argc, &argv);
  g_file = std::string(g_get_tmp_dir()) + "/bare-window-bench-" + std::to_string(getpid());
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "bench", on_request, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), "bench");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, nullptr));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  if (startup) {
    g_signal_connect(view, "load-changed",
                     G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                       if (event != WEBKIT_LOAD_FINISHED) return;
                       std::fputs("[startup] page loaded\n", stderr);
                       std::fflush(stderr);
                     }),
                     nullptr);
    g_unix_signal_add(
        SIGTERM,
        +[](gpointer) -> gboolean {
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  } else {
    g_signal_connect(view, "notify::title", G_CALLBACK(on_title), nullptr);
  }
  webkit_web_view_load_uri(view, startup ? "bench://x/start.html" : "bench://x/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  std::remove(g_file.c_str());
  return 0;
}
