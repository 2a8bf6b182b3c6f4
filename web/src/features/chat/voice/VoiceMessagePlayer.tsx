import { PauseIcon, PlayIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useMemo, useRef, useState, type MouseEvent } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { cn } from '@/lib/utils'
import { useTranscribeAttachment } from './useTranscribeAttachment'
import { clockTime, nextPlaybackRate, playerBars } from './voice-rules'

export interface VoiceMessagePlayerProps {
  url: string
  /** Milliseconds, as recorded with the attachment. */
  duration: number | null
  waveformLength?: number | null
  className?: string
  attachmentId?: string
  transcript?: string | null
  channelId?: string
}

/** Plays a voice message with bars drawn from its address alone, a speed switch and its transcript. */
export function VoiceMessagePlayer({
  url,
  duration,
  waveformLength,
  className,
  attachmentId,
  transcript,
  channelId,
}: VoiceMessagePlayerProps) {
  const { t } = useTranslation()
  const audio = useRef<HTMLAudioElement>(null)
  const [playing, setPlaying] = useState(false)
  const [loaded, setLoaded] = useState<number | null>(null)
  const [current, setCurrent] = useState(0)
  const [rate, setRate] = useState(1)
  const bars = useMemo(() => playerBars(url, waveformLength || 50), [url, waveformLength])
  const transcribe = useTranscribeAttachment(channelId ?? '')
  const text = transcript ?? transcribe.data ?? null

  const seconds = loaded ?? (duration ?? 0) / 1000
  const share = seconds > 0 ? Math.min(1, current / seconds) : 0
  const label = loaded === null ? '--:--' : clockTime(playing ? seconds - current : seconds)

  const seek = (event: MouseEvent<HTMLDivElement>) => {
    const element = audio.current
    if (!element || seconds <= 0) return
    const box = event.currentTarget.getBoundingClientRect()
    const fromStart = document.dir === 'rtl' ? box.right - event.clientX : event.clientX - box.left
    element.currentTime = Math.max(0, Math.min(1, fromStart / box.width)) * seconds
    setCurrent(element.currentTime)
  }

  return (
    <div
      data-slot="voice-message-player"
      className={cn('group/voice flex max-w-sm flex-col gap-1', className)}
    >
      <div className="flex items-center gap-2 rounded-lg border bg-muted/40 px-2 py-1">
        <audio
          ref={audio}
          src={url}
          preload="metadata"
          onLoadedMetadata={(event) => {
            const d = event.currentTarget.duration
            setLoaded(Number.isFinite(d) ? d : (duration ?? 0) / 1000)
          }}
          onPlay={() => setPlaying(true)}
          onPause={() => setPlaying(false)}
          onTimeUpdate={(event) => setCurrent(event.currentTarget.currentTime)}
          onEnded={(event) => {
            event.currentTarget.currentTime = 0
            setCurrent(0)
            setPlaying(false)
          }}
        />
        <Button
          type="button"
          size="icon"
          className="size-8 rounded-full"
          aria-label={playing ? t('voice.pausePlayback') : t('voice.play')}
          onClick={() => (playing ? audio.current?.pause() : void audio.current?.play())}
        >
          <HugeiconsIcon icon={playing ? PauseIcon : PlayIcon} />
        </Button>
        <div data-slot="voice-bars" className="flex h-6 cursor-pointer items-center gap-0.5" onClick={seek}>
          {bars.map((value, i) => (
            <span
              key={i}
              className={cn(
                'w-[3px] rounded-full',
                i / bars.length < share ? 'bg-primary' : 'bg-muted-foreground/40',
              )}
              style={{ height: Math.max(4, value * 24) }}
            />
          ))}
        </div>
        <span data-slot="voice-time" className="font-mono text-xs tabular-nums text-muted-foreground">
          {label}
        </span>
        <Button
          type="button"
          variant="ghost"
          size="sm"
          aria-label={t('voice.speed')}
          onClick={() => {
            const next = nextPlaybackRate(rate)
            setRate(next)
            if (audio.current) audio.current.playbackRate = next
          }}
        >
          {rate}x
        </Button>
        {attachmentId && channelId && text === null ? (
          <Button
            type="button"
            variant="ghost"
            size="sm"
            className="hidden group-focus-within/voice:inline-flex group-hover/voice:inline-flex"
            disabled={transcribe.isPending}
            onClick={() => transcribe.mutate({ attachmentId, audioUrl: url })}
          >
            {transcribe.isPending ? <Spinner size="sm" /> : null}
            {t('voice.transcript')}
          </Button>
        ) : null}
      </div>
      {text ? (
        <p data-slot="voice-transcript" className="text-sm text-muted-foreground" dir="auto">
          <span className="font-medium">{t('voice.transcriptLabel')}</span> {text}
        </p>
      ) : null}
    </div>
  )
}
