import type { Context } from 'hono'
import { html, raw } from 'hono/html'
import type { HtmlEscapedString } from 'hono/utils/html'

const STYLE = `
  body { font: 15px/1.5 system-ui, sans-serif; margin: 0; background: #f5f5f7; color: #1d1d1f; }
  main { max-width: 44rem; margin: 2rem auto; padding: 0 1rem; }
  .card { background: #fff; border-radius: 12px; padding: 1.25rem 1.5rem; margin: 0 0 1rem; box-shadow: 0 1px 3px #0002; }
  h1 { font-size: 1.4rem; } h2 { font-size: 1.05rem; margin: 0 0 .25rem; }
  .meta { color: #6e6e73; font-size: .85rem; }
  pre { white-space: pre-wrap; word-break: break-word; font: inherit; margin: .75rem 0 0; }
  label { display: block; margin: .5rem 0 .2rem; }
  input[type=email], input[type=text] { width: 100%; box-sizing: border-box; padding: .5rem; border: 1px solid #ccc; border-radius: 8px; }
  button { margin-top: .75rem; padding: .5rem 1rem; border-radius: 8px; border: 0; background: #0a66d8; color: #fff; cursor: pointer; }
  button.plain { background: #e8e8ed; color: #1d1d1f; }
  a { color: #0a66d8; word-break: break-all; }
`

/** A small page of this local backend; every interpolated value in `body` is escaped by `html`. */
export function page(title: string, body: HtmlEscapedString | Promise<HtmlEscapedString>) {
  return html`<!doctype html>
    <html lang="en">
      <head>
        <meta charset="utf-8" />
        <meta name="viewport" content="width=device-width, initial-scale=1" />
        <title>${title}</title>
        <style>
          ${raw(STYLE)}
        </style>
      </head>
      <body>
        <main>${body}</main>
      </body>
    </html>`
}

/** Answers a page; no script may run in it, whatever a message contains. */
export async function sendPage(
  c: Context,
  title: string,
  body: HtmlEscapedString | Promise<HtmlEscapedString>,
) {
  c.header('Content-Security-Policy', "default-src 'none'; style-src 'unsafe-inline'")
  c.header('X-Content-Type-Options', 'nosniff')
  return c.html(await page(title, body))
}
