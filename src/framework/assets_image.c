/* Compiles the generated bundle of the web interface and tells where its image lies in the
 * program, so the asset store can let go of the image's pages once it has read a file out. */
#include "web_assets.c"

const void* quorvel_web_image(gsize* size) {
  *size = sizeof quorvel_web_resource_data.data;
  return quorvel_web_resource_data.data;
}
