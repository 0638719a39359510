/*
 * Holds the three GLSL 1.40 sources as raw literals; the vertex stage rebuilds each instance's
 * affine matrix from three columns, shifts the unit quad by the offset, maps it to the texture
 * rectangle, and passes colour and alpha on to the fragment stage.
 */
#include "renderer/opengl/shaders.hpp"

namespace pawforge::opengl {

// Byte for byte the 697-byte program every custom fragment shader pairs with:
// the lines with only spaces inside the bodies hold four.
const std::string_view VERTEX_SHADER = R"glsl(#version 140

in vec2 a_position;
in vec2 a_transform_col1;
in vec2 a_transform_col2;
in vec2 a_transform_col3;
in vec2 a_transform_offset;
in vec4 a_tex_coords;
in vec3 a_color;
in float a_alpha;

out vec2 v_uv;
out float v_alpha;
out vec3 v_color;

void main()
{
    mat3 instance_transform = mat3(vec3(a_transform_col1, 0.0), vec3(a_transform_col2, 0.0), vec3(a_transform_col3, 1.0));
    vec2 position = (instance_transform * vec3(a_position + a_transform_offset, 1.0)).xy;
    
    v_uv = vec2(a_position.x * a_tex_coords[2] + a_tex_coords[0], a_position.y * a_tex_coords[3] + a_tex_coords[1]);
    v_alpha = a_alpha;
    v_color = a_color;
    
    gl_Position = vec4(position, 0.0, 1.0);
}
)glsl";

// Ignores v_uv and writes the instance colour with its alpha.
const std::string_view UNTEXTURED_FRAGMENT_SHADER = R"glsl(#version 140

in vec2 v_uv;
in vec3 v_color;
in float v_alpha;

out vec4 TargetScreen;

void main()
{
    vec4 color = vec4(v_color.r, v_color.g, v_color.b, v_alpha);
    TargetScreen = color;
}
)glsl";

const std::string_view TEXTURED_FRAGMENT_SHADER = R"glsl(#version 140

uniform sampler2D t_texture;
in vec2 v_uv;
in vec3 v_color;
in float v_alpha;

out vec4 TargetScreen;

void main()
{
    vec4 color = texture(t_texture, v_uv);
    
    color = color * vec4(v_color, v_alpha);
    TargetScreen = color;
}
)glsl";

}  // namespace pawforge::opengl
