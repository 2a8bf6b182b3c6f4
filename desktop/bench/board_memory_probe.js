// Injected into the memory benchmark's program only: signs the bench's person in through the form,
// opens the board once signed in through the app's router, as a click would (a second page load
// would add the first page's freed memory to the figure), and reports when its cards are drawn.
// The person, the board and its address are made by board_memory_setup.ts with these fixed names.
;(() => {
  const EMAIL = 'memory-bench@tarmelo.local'
  const PASSWORD = 'memory-bench-42'
  const BOARD = '/memory-board/flow/00000000-0000-4000-8000-00000000b0a5/kanban'
  const type = (field, text) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, text)
    field.dispatchEvent(new Event('input', { bubbles: true }))
  }
  let signingIn = false
  let opened = false
  const look = () => {
    if (location.pathname === BOARD) {
      if (document.querySelector('[data-slot="kanban-column"] [data-slot="task-card"]'))
        return console.info(`BENCH ${JSON.stringify({ boardShown: true })}`)
    } else if (document.querySelector('[data-slot="app-header"]')) {
      if (!opened) {
        opened = true
        history.pushState(null, '', BOARD)
        dispatchEvent(new PopStateEvent('popstate'))
      }
    } else {
      const form = document.querySelector(':is(#root, [data-early-sign-in]) [data-slot="login-form"]')
      if (form && !signingIn) {
        signingIn = true
        type(form.querySelector('#email'), EMAIL)
        type(form.querySelector('#password'), PASSWORD)
        form.requestSubmit()
      }
    }
    setTimeout(look, 100)
  }
  if (document.documentElement) look()
  else document.addEventListener('DOMContentLoaded', look)
})()
