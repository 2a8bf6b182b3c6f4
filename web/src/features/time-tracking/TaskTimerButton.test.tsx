import { render, screen } from '@testing-library/react'
import { afterAll, describe, expect, test } from 'vitest'
import { switchTexts } from '@/lib/i18n'
import { TimerButtonView } from './TaskTimerButton'

afterAll(() => switchTexts('en'))

describe('the tracked total beside a card timer', () => {
  test.each([
    { language: 'en', seconds: 90, text: '2m' },
    { language: 'en', seconds: 5400, text: '1h 30m' },
    { language: 'fr', seconds: 60, text: '1 min' },
    { language: 'fr', seconds: 5400, text: '1 h 30 min' },
    { language: 'ar', seconds: 7200, text: '2 س' },
    { language: 'ar', seconds: 5400, text: '1 س 30 د' },
  ] as const)('$seconds s in $language reads "$text"', async ({ language, seconds, text }) => {
    await switchTexts(language)
    render(
      <TimerButtonView
        taskId="t"
        flowId="f"
        runningHere={null}
        otherRunning={false}
        totalSeconds={seconds}
        pending={false}
        start={() => {}}
        stop={() => {}}
      />,
    )
    expect(screen.getByTestId('task-timer-time')).toHaveTextContent(text)
  })
})
