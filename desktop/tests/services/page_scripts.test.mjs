// The page scripts the shell injects, run in a simulated page with a recording bridge.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { describe, test } from 'node:test'
import { Window } from 'happy-dom'

const scriptsDir = new URL('../../shell/scripts/', import.meta.url)
const source = (name) => readFileSync(new URL(name, scriptsDir), 'utf8')

const LINUX = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15'
const WINDOWS = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36'
const MAC = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15'

// A page with the script loaded; `answers` maps a command to what the bridge answers.
function page(script, { userAgent = LINUX, answers = {} } = {}) {
  const window = new Window({
    url: 'http://tarmelo.localhost/',
    settings: { navigator: { userAgent } },
  })
  const calls = []
  const sent = []
  window.__SHELL_INTERNALS__ = {
    invoke: (cmd, args = {}) => {
      // The page's objects come from another realm; compare plain copies of them.
      calls.push({ cmd, args: JSON.parse(JSON.stringify(args)) })
      sent.push(args)
      const answer = answers[cmd]
      return answer instanceof Error ? Promise.reject(answer.message) : Promise.resolve(answer ?? null)
    },
  }
  if (userAgent === MAC) Object.defineProperty(window.navigator, 'platform', { value: 'MacIntel' })
  window.eval(source(script))
  return { window, document: window.document, calls, sent }
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0))

const press = (window, target, init) => {
  const event = new window.MouseEvent('mousedown', {
    bubbles: true,
    cancelable: true,
    button: 0,
    detail: 1,
    ...init,
  })
  target.dispatchEvent(event)
  return event
}

describe('notification replacement', () => {
  test('reads the permission from the service on Linux', async () => {
    for (const [granted, expected] of [
      [true, 'granted'],
      [false, 'denied'],
      [null, 'default'],
    ]) {
      const { window, calls } = page('notification.js', {
        answers: { 'plugin:notification|is_permission_granted': granted },
      })
      assert.equal(window.Notification.permission, 'default')
      await settle()
      assert.equal(window.Notification.permission, expected)
      assert.deepEqual(
        calls.map((c) => c.cmd),
        ['plugin:notification|is_permission_granted'],
      )
    }
  })

  test('reads denied at once on Windows until the page asks', async () => {
    const { window, calls } = page('notification.js', {
      userAgent: WINDOWS,
      answers: { 'plugin:notification|request_permission': 'granted' },
    })
    assert.equal(window.Notification.permission, 'denied')
    assert.equal(calls.length, 0)
    assert.equal(await window.Notification.requestPermission(), 'granted')
    assert.equal(window.Notification.permission, 'granted')
  })

  test('maps prompt answers to default and refuses writes', async () => {
    for (const answer of ['prompt', 'prompt-with-rationale']) {
      const { window } = page('notification.js', {
        answers: { 'plugin:notification|request_permission': answer },
      })
      assert.equal(await window.Notification.requestPermission(), answer)
      assert.equal(window.Notification.permission, 'default')
      assert.throws(() => {
        window.Notification.permission = 'granted'
      }, /Readonly property/)
    }
  })

  test('sends frozen options carrying the title', async () => {
    const { window, calls, sent } = page('notification.js')
    const notice = new window.Notification('New message', {
      body: 'Sam: hi',
      title: 'ignored',
    })
    assert.equal(notice.title, 'New message')
    const at = calls.findIndex((c) => c.cmd === 'plugin:notification|notify')
    assert.deepEqual(calls[at].args.options, {
      body: 'Sam: hi',
      title: 'New message',
    })
    assert.ok(Object.isFrozen(sent[at].options))
  })
})

describe('drag regions', () => {
  const setUp = (userAgent = LINUX) => {
    const p = page('drag_region.js', { userAgent })
    p.document.body.innerHTML =
      '<header data-drag-region><span id="inner">Title</span></header><div id="off" data-drag-region="false"></div>'
    p.header = p.document.querySelector('header')
    p.pageSaw = 0
    p.window.addEventListener('mousedown', () => p.pageSaw++)
    return p
  }

  test('a press drags and a double press toggles maximisation', () => {
    const p = setUp()
    const single = press(p.window, p.header, { detail: 1 })
    const double = press(p.window, p.header, { detail: 2 })
    assert.deepEqual(
      p.calls.map((c) => c.cmd),
      ['plugin:window|start_dragging', 'plugin:window|internal_toggle_maximize'],
    )
    assert.ok(single.defaultPrevented && double.defaultPrevented)
    assert.equal(p.pageSaw, 0, 'no other handler sees a taken-over press')
  })

  test('ignores other buttons, children and regions set to false', () => {
    const p = setUp()
    press(p.window, p.header, { button: 2 })
    press(p.window, p.document.querySelector('#inner'))
    press(p.window, p.document.querySelector('#off'))
    assert.equal(p.calls.length, 0)
    assert.equal(p.pageSaw, 3)
  })

  test('on macOS a double press toggles on release when the pointer stayed put', () => {
    const p = setUp(MAC)
    const release = (init) =>
      p.header.dispatchEvent(
        new p.window.MouseEvent('mouseup', {
          bubbles: true,
          cancelable: true,
          button: 0,
          ...init,
        }),
      )
    press(p.window, p.header, { detail: 2, clientX: 10, clientY: 10 })
    assert.equal(p.calls.length, 0)
    release({ clientX: 10, clientY: 10 })
    assert.deepEqual(
      p.calls.map((c) => c.cmd),
      ['plugin:window|internal_toggle_maximize'],
    )

    press(p.window, p.header, { detail: 2, clientX: 10, clientY: 10 })
    p.header.dispatchEvent(
      new p.window.MouseEvent('mousemove', {
        bubbles: true,
        clientX: 30,
        clientY: 10,
      }),
    )
    release({ clientX: 30, clientY: 10 })
    assert.equal(p.calls.length, 1)
  })
})

describe('links to a new window', () => {
  const click = (p, html) => {
    p.document.body.innerHTML = html
    const target = p.document.querySelector('#target')
    const event = new p.window.MouseEvent('click', {
      bubbles: true,
      cancelable: true,
      button: 0,
    })
    target.dispatchEvent(event)
    return event
  }

  test('go to the open service with the address', () => {
    const p = page('blank_links.js')
    const event = click(p, '<a target="_blank" href="https://example.com/a?b=1"><b id="target">docs</b></a>')
    assert.ok(event.defaultPrevented)
    assert.deepEqual(p.calls, [{ cmd: 'plugin:shell|open', args: { path: 'https://example.com/a?b=1' } }])
    click(p, '<a id="target" target="_blank" href="mailto:team@example.com">mail</a>')
    assert.equal(p.calls[1].args.path, 'mailto:team@example.com')
  })

  test('leave other links alone', () => {
    const p = page('blank_links.js')
    for (const html of [
      '<a id="target" href="https://example.com">same window</a>',
      '<a id="target" target="_blank" href="javascript:void 0">script</a>',
      '<a id="target" target="_blank" href="file:///etc/passwd">file</a>',
      '<span id="target">not a link</span>',
    ]) {
      assert.equal(click(p, html).defaultPrevented, false, html)
    }
    assert.equal(p.calls.length, 0)
  })
})

describe('alert and confirm', () => {
  test("show the system's dialogs", async () => {
    const { window, calls } = page('dialogs.js', {
      answers: { 'plugin:dialog|confirm': true },
    })
    assert.equal(window.alert('Saved <b>now</b>'), undefined)
    assert.deepEqual(calls[0], {
      cmd: 'plugin:dialog|message',
      args: { message: 'Saved <b>now</b>' },
    })
    const choice = window.confirm('Delete the flow?')
    assert.ok(choice instanceof window.Promise || typeof choice.then === 'function')
    assert.equal(await choice, true)
    assert.deepEqual(calls[1], {
      cmd: 'plugin:dialog|confirm',
      args: { message: 'Delete the flow?' },
    })
  })
})
